// cmdline.cpp -- zekconv's switches, usage text and single-file conversion.
#include "zekconv/cmdline.h"
#include "zekconv/cmdnames.h"
#include "zekconv/convio.h"
#include "zekconv/convtext.h"
#include "zekconv/settingsup.h"
#include "zekconv/updater.h"

// Turns zekconv's arguments into one file conversion or, when there are none, into the updater
// dialog. ZekconvMain hands a convargs_t to ParseCommandLine, which fills it and reports the first
// mistake itself, and a parse_e result decides whether ConvertOneFile runs. The conversion checks
// both paths before anything is written, so a refused run leaves the output as it was. Two modes
// rewrite text in memory, while the window mode copies a profile section through a temporary file.
static const char usage_text[] =
    "Upgrade keyword names in ZEK config files.\n"
    "\n"
    "ZEKCONV /I filename /OUT filename [/C | /S]\n"
    "\n"
    "Mode:\n"
    "  /C         Upgrade command names. Occurances of old names are replaced.\n"
    "  /S         Upgrade Windows .INI format settings file. Old names are\n"
    "             replaced, and values right of '=' may be converted.\n"
    "  /W         Merge 'Window Placement' section from one .ini into another.\n"
    "Options:\n"
    "  /F         Force overwrite of /OUT file.\n"
    "  /I file    Input file to process.\n"
    "  /OUT file  Output file. Must differ from /I param.\n";

struct modeswitch_t {
  const char* name;
  convmode_e mode;
};

// Names stand here without a slash because the parser strips leading '/' and '-' before it
// compares.
static const modeswitch_t mode_switches[] = {
    {"C", MODE_COMMANDS},
    {"S", MODE_SETTINGS},
    {"W", MODE_WINDOWS},
};

static bool IsHelp(const char* name) {
  return Text_EqualNoCase(name, "?") || Text_EqualNoCase(name, "H") || Text_EqualNoCase(name, "HELP");
}

// The parameter of /I or /OUT; false after a reported mistake.
static bool TakePath(int argc, char** argv, int& i, const char* name, bool& given, std::string& path) {
  // A repeated switch is refused even when it names the same file again.
  if (given) {
    Conv_Print("Error: switch /%s was already specified.\n", name);
    return false;
  }
  if (i + 1 >= argc) {
    Conv_Print("Error: missing parameter for switch /%s.\n", name);
    return false;
  }
  // Advancing the caller's index makes the parse loop step over the parameter, so a path that
  // begins with '/' isn't read as a switch.
  path = argv[++i];
  // The longest accepted name has CONV_PATH_LIMIT - 1 characters, which leaves room for a
  // terminating null within the limit.
  if (path.size() >= CONV_PATH_LIMIT) {
    Conv_Print("Error: the file name after /%s is longer than %d characters.\n", name,
               CONV_PATH_LIMIT - 1);
    return false;
  }
  given = true;
  return true;
}

parse_e ParseCommandLine(int argc, char** argv, convargs_t& args) {
  // Value-initialising clears the flags and sets the mode to MODE_NONE, the enum's zero; the
  // checks after the loop rely on both.
  args = convargs_t();
  if (argc < 2) {
    Conv_Print("loading GUI. . .\n");
    RunUpdaterDialog();
    Conv_Print("done.\n");
    return PARSE_DONE;
  }
  bool usage_shown = false, unknown = false;
  for (int i = 1; i < argc && !usage_shown; i++) {
    // "/OUT", "--OUT" and plain "OUT" all end up as the same name.
    const char* name = argv[i];
    while (*name == '/' || *name == '-') name++;
    const modeswitch_t* mode = nullptr;
    for (const modeswitch_t& entry : mode_switches)
      if (Text_EqualNoCase(name, entry.name)) mode = &entry;
    if (Text_EqualNoCase(name, "F")) {
      args.force = true;
    } else if (mode) {
      // Any second mode switch fails, also a repeated one such as "/C /C".
      if (args.mode != MODE_NONE) {
        Conv_Print("Error: exactly one switch of /C /S or /W must be specified.\n");
        return PARSE_FAILED;
      }
      args.mode = mode->mode;
    } else if (Text_EqualNoCase(name, "I")) {
      if (!TakePath(argc, argv, i, name, args.input_given, args.input)) return PARSE_FAILED;
    } else if (Text_EqualNoCase(name, "OUT")) {
      if (!TakePath(argc, argv, i, name, args.output_given, args.output)) return PARSE_FAILED;
    } else if (IsHelp(name)) {
      Conv_PrintText(usage_text);
      usage_shown = true;
    } else {
      Conv_Print("Error: unknown switch /%s.\n", name);
      Conv_PrintText(usage_text);
      usage_shown = unknown = true;
    }
  }
  // These checks run in a fixed order, so with several things missing only the first is reported.
  if (args.mode == MODE_NONE) {
    Conv_Print("Error: one of /C /S or /W must be specified.\n");
    return PARSE_FAILED;
  }
  if (!args.input_given) {
    Conv_Print("Error: input file not specified.\n");
    return PARSE_FAILED;
  }
  if (!args.output_given) {
    Conv_Print("Error: output file not specified.\n");
    return PARSE_FAILED;
  }
  if (unknown) return PARSE_FAILED;
  return usage_shown ? PARSE_DONE : PARSE_RUN;
}

// The window-placement section of `input` alone in a new `output`. The profile functions look
// for a bare file name in the Windows folder, so both names are full paths here.
static bool WriteWindowSection(const std::string& input, const std::string& output) {
  std::string entries = Conv_ReadProfileSection(input, window_section);
  // No entries, as with an absent section, still gives an output file, an empty one.
  if (entries.empty()) return Conv_WriteFile(output, std::string());
  std::string temporary = output + ".zekconv~";
  // The section is built in the temporary file and moved over the output last, so a failure on the
  // way leaves an existing output untouched. The && chain stops at the first step that fails.
  bool ok = Conv_WriteFile(temporary, std::string()) &&
            Conv_WriteProfileSection(temporary, window_section, entries) &&
            MoveFileExA(temporary.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

static int ConvertOneFile(const convargs_t& args) {
  std::string input, output, text;
  // The window mode reads the file too, although it doesn't use the text: an unreadable input is
  // reported here instead of looking like an empty section.
  if (!Conv_FullPath(args.input, input) || !Conv_ReadFile(input, text)) {
    Conv_Print("Error opening input file: %s\n", args.input.c_str());
    return 1;
  }
  if (!Conv_FullPath(args.output, output)) {
    Conv_Print("Error: couldn't open output file: %s\n", args.output.c_str());
    return 1;
  }
  // Writing the output would empty the input before it is read.
  if (Conv_SameFile(input, output)) {
    Conv_Print("Error: input and output are the same file: %s\n", input.c_str());
    return 1;
  }
  // A folder of that name counts as existing too.
  if (!args.force && Conv_Exists(output)) {
    Conv_Print("Error: output file already exists: %s\n(force overwrite with /F)\n", args.output.c_str());
    return 1;
  }
  std::string report, converted;
  bool ok = true;
  switch (args.mode) {
  case MODE_COMMANDS:
    converted = UpgradeCommandNames(text, report);
    break;
  case MODE_SETTINGS:
    converted = "// ZEK Config\r\n\r\n" + UpgradeSettings(text, args.input.c_str(), report);
    break;
  // Nothing to convert in memory: WriteWindowSection works from the two paths below.
  case MODE_WINDOWS:
  case MODE_NONE:
    break;
  }
  // Printed before the write, so the notes on the conversion appear even when the output can't be
  // written.
  Conv_PrintText(report);
  if (args.mode == MODE_WINDOWS)
    ok = WriteWindowSection(input, output);
  else
    ok = Conv_WriteFile(output, converted);
  if (!ok) {
    Conv_Print("Error: couldn't open output file: %s\n", args.output.c_str());
    return 1;
  }
  return 0;
}

int ZekconvMain(int argc, char** argv) {
  convargs_t args;
  switch (ParseCommandLine(argc, argv, args)) {
  case PARSE_RUN:
    return ConvertOneFile(args);
  case PARSE_DONE:
    return 0;
  case PARSE_FAILED:
    break;
  }
  return 1;
}
