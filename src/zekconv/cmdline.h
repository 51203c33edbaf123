// cmdline.h -- zekconv's command line and the conversion of one file.
#pragma once
#include <string>

enum convmode_e { MODE_NONE, MODE_COMMANDS, MODE_SETTINGS, MODE_WINDOWS };

// What the command line asked for.
struct convargs_t {
  bool force;
  convmode_e mode;
  bool input_given, output_given;
  std::string input, output;
};

enum parse_e {
  PARSE_RUN,     // a conversion can run
  PARSE_DONE,    // nothing more to do: the dialog ran, or only the usage was asked for
  PARSE_FAILED,  // a mistake was reported
};

// Reads the switches into `args`. Without arguments it runs the installation dialog instead.
parse_e ParseCommandLine(int argc, char** argv, convargs_t& args);

// The whole program: 0 when everything asked for was done, 1 after a reported failure.
int ZekconvMain(int argc, char** argv);
