// test_cmdline.cpp -- zekconv's command line, run as a child process: switches, messages, exit codes and one golden
// file per mode.
#include "testsupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Runs the real zekconv.exe in a temporary folder and checks what a user would see: printed text,
// exit code and the files left behind. The program and its golden files are located from the test
// program's own folder, so the tests do not depend on the current directory. RunZekconv does the
// process work for each test, with the temporary folder as the child's current directory, so bare
// file names resolve there. Tests write their input files first, run the program, then compare
// output and files byte for byte, with only the CR LF of the printed text reduced to LF.
std::string TestProgramFolder() {
  char name[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, name, sizeof name);
  std::string path(name, n);
  return path.substr(0, path.find_last_of("\\/"));
}

// TestProgramFolder returns its path without a closing backslash, so one is added here.
std::string GoldenFile(const char* name) { return TestProgramFolder() + "\\zekconv-golden\\" + name; }

// Standard output and error share one string, in the order in which the child wrote them.
struct run_t {
  DWORD exit_code;
  std::string output;  // line ends as LF
};

// Runs zekconv.exe in `folder` with the arguments (each quoted) and collects what it prints.
run_t RunZekconv(const std::vector<std::string>& args, const std::string& folder) {
  // ZEKCONV_FROM_TESTS is a string literal joined at compile time, a path relative to the test
  // program's folder. The quotes keep a path with blanks in one piece.
  std::string command = "\"" + TestProgramFolder() + "\\" ZEKCONV_FROM_TESTS "\"";
  // Arguments are wrapped in quotes but not escaped, so they must not hold a double quote or end
  // in a backslash.
  for (const std::string& a : args) command += " \"" + a + "\"";
  // The TRUE makes the pipe handles inheritable; without it the child could not write to its end.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end, write_end;
  EXPECT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
  // The read end stays with this process. Only the write end is meant for the child.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = write_end;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  // CreateProcessA takes a non-const command line, so it gets a writable copy with its own
  // terminating zero.
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  // 9999 is what remains if the child never starts; none of the tests expects that code.
  run_t run = {9999, ""};
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                folder.c_str(), &startup, &process);
  // This process must drop its own copy of the write end. While a copy is open, ReadFile would
  // wait for more data after the child has ended, and the loop below would not finish.
  CloseHandle(write_end);
  EXPECT_TRUE(started) << command;
  if (!started) {
    CloseHandle(read_end);
    return run;
  }
  // The pipe is emptied before waiting for the process. The other way round, a child with more
  // output than the pipe holds would block on writing while this side waits for it to exit.
  char chunk[4096];
  DWORD got;
  while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) run.output.append(chunk, got);
  CloseHandle(read_end);
  // The pipe has already closed, so the child is normally at its end; the limit of 30 seconds
  // keeps a hanging one from blocking the wait for good.
  WaitForSingleObject(process.hProcess, 30000);
  GetExitCodeProcess(process.hProcess, &run.exit_code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  std::string text;
  // Only a CR directly before an LF is dropped. A lone CR stays and would show up in the
  // comparison.
  for (size_t i = 0; i < run.output.size(); i++)
    if (!(run.output[i] == '\r' && i + 1 < run.output.size() && run.output[i + 1] == '\n')) text += run.output[i];
  run.output = text;
  return run;
}

// The expected help text is written out here and compared character by character, so a change to
// the program's help needs the same change here.
const char usage[] =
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

}  // namespace

TEST(ZekconvCommandLine, SwitchesTable) {
  TempProgramDir dir;
  // A valid input file is present, so most rows fail because of their switches and not for want of
  // a file.
  WriteFileBytes(dir.file("in.ini"), "CM_U\n");
  const std::string none = "Error: one of /C /S or /W must be specified.\n";
  // Switches may start with "/", "-", "//" or "--" and are read in any case. Messages show them
  // with one slash but in the typed spelling, as in "/out". Help alone still ends in the
  // missing-mode error and exit code 1, whereas /HELP on a complete command line prints the help,
  // converts nothing and exits with 0.
  struct Case {
    std::vector<std::string> args;
    std::string output;
    DWORD exit_code;
  } cases[] = {
      {{"/?"}, usage + none, 1},
      {{"-h"}, usage + none, 1},
      {{"/C", "/I", "in.ini", "/OUT", "out.cfg", "/HELP"}, usage, 0},
      {{"/C", "/S"}, "Error: exactly one switch of /C /S or /W must be specified.\n", 1},
      {{"-w", "//c"}, "Error: exactly one switch of /C /S or /W must be specified.\n", 1},
      {{"/C", "/I"}, "Error: missing parameter for switch /I.\n", 1},
      {{"/C", "/I", "in.ini", "/out"}, "Error: missing parameter for switch /out.\n", 1},
      {{"/C", "/i", "a", "-I", "b"}, "Error: switch /I was already specified.\n", 1},
      {{"--i", "in.ini", "/c"}, "Error: output file not specified.\n", 1},
      {{"/C", "/OUT", "x"}, "Error: input file not specified.\n", 1},
      {{"/I", "in.ini", "/OUT", "x"}, none, 1},
      {{"in.ini"}, std::string("Error: unknown switch /in.ini.\n") + usage + none, 1},
      {{"/C", "/I", "in.ini", "/OUT", "x", "/Q"}, "Error: unknown switch /Q.\n" + std::string(usage), 1},
      {{"/C", "/I", "missing.ini", "/OUT", "out.cfg"}, "Error opening input file: missing.ini\n", 1},
      {{"/C", "/I", std::string(260, 'n'), "/OUT", "out.cfg"},
       "Error: the file name after /I is longer than 259 characters.\n", 1},
  };
  for (const Case& c : cases) {
    run_t run = RunZekconv(c.args, dir.dir());
    std::string shown;
    // Cut to 20 characters so that the 260-letter name does not flood a failure message.
    for (const std::string& a : c.args) shown += a.substr(0, 20) + " ";
    EXPECT_EQ(run.output, c.output) << shown;
    EXPECT_EQ(run.exit_code, c.exit_code) << shown;
    // Also checked for the /HELP row, whose arguments would otherwise be enough for a conversion.
    EXPECT_FALSE(FileExists(dir.file("out.cfg"))) << shown;
  }
}

TEST(ZekconvCommandLine, ExistingOutputIsKeptWithoutForce) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("in.ini"), "CM_U\n");
  WriteFileBytes(dir.file("out.cfg"), "mine\n");
  run_t run = RunZekconv({"/C", "/I", "in.ini", "/OUT", "out.cfg"}, dir.dir());
  EXPECT_EQ(run.output, "Error: output file already exists: out.cfg\n(force overwrite with /F)\n");
  EXPECT_EQ(run.exit_code, 1u);
  // Refusing is not enough: the existing file must come through with its contents untouched.
  EXPECT_EQ(ReadFileBytes(dir.file("out.cfg")), "mine\n");

  // Same files, now with /F. CM_U becomes CM_MOVEUP, and the LF input line is written with CR LF.
  run = RunZekconv({"-C", "/F", "/I", "in.ini", "/OUT", "out.cfg"}, dir.dir());
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(ReadFileBytes(dir.file("out.cfg")), "CM_MOVEUP\r\n");
}

TEST(ZekconvCommandLine, SameFileIsRefusedAndTheInputKept) {
  TempProgramDir dir;
  CreateDirectoryA(dir.file("sub").c_str(), nullptr);
  WriteFileBytes(dir.file("in.ini"), "[ZEK]\nshoweye=1\n");
  // Four spellings of one file: the bare name, another case, a path through a subfolder and back,
  // and the full path. Comparing the two names as text would miss some of them. /F is given each
  // time, so forcing must not override the refusal.
  for (const std::string& out : {std::string("in.ini"), std::string("IN.INI"),
                                 std::string(".\\sub\\..\\In.ini"), dir.file("in.ini")}) {
    run_t run = RunZekconv({"/S", "/F", "/I", "in.ini", "/OUT", out}, dir.dir());
    EXPECT_EQ(run.exit_code, 1u) << out;
    EXPECT_NE(run.output.find("Error: input and output are the same file: "), std::string::npos) << out;
    EXPECT_EQ(ReadFileBytes(dir.file("in.ini")), "[ZEK]\nshoweye=1\n") << out;
  }
}

// Input and expected files are compared as bytes, so line ends in the golden files count and must
// not be converted.
TEST(ZekconvCommandLine, GoldenFilePerMode) {
  TempProgramDir dir;
  struct Case {
    const char* mode;
    const char* input;
    const char* expected;
  } cases[] = {
      {"/C", "keyboard.ini", "keyboard.cfg"},
      {"/S", "zek.ini", "zek.cfg"},
      {"/W", "zekwin.ini", "window.ini"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(dir.file(c.input), ReadFileBytes(GoldenFile(c.input)));
    // The prefix keeps the output apart from the copied input in the same folder.
    std::string out = std::string("new-") + c.expected;
    // Bare names: /W must read and write them in the current folder too.
    run_t run = RunZekconv({c.mode, "/I", c.input, "/OUT", out}, dir.dir());
    EXPECT_EQ(run.exit_code, 0u) << c.mode;
    EXPECT_EQ(ReadFileBytes(dir.file(out)), ReadFileBytes(GoldenFile(c.expected))) << c.mode;
    // Only the /S input holds a line that does not parse. The message ends with two line ends, the
    // skipped line's own and the message's.
    const char* report = std::string(c.mode) == "/S" ? "Debug: skipping line: bad line\n\n" : "";
    EXPECT_EQ(run.output, report) << c.mode;
  }
}

TEST(ZekconvCommandLine, WindowSectionIsCopiedWhole) {
  TempProgramDir dir;
  std::string text = "[Window Placement]\r\n", expected = text;
  // The 400 entries plus the heading come to 12200 bytes, so a copy through a small fixed buffer
  // would lose its tail.
  for (int i = 0; i < 400; i++) {
    std::string entry = "window" + std::to_string(i) + "=" + std::to_string(i) + " 100 200 300 400\r\n";
    text += entry;
    expected += entry;
  }
  // The following section must not be copied, so the expected text ends with the last window
  // entry.
  WriteFileBytes(dir.file("old.ini"), text + "[After]\r\nx=1\r\n");
  ASSERT_GT(expected.size(), 8000u);
  run_t run = RunZekconv({"/W", "/I", "old.ini", "/OUT", "new.ini"}, dir.dir());
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(ReadFileBytes(dir.file("new.ini")), expected);
}

TEST(ZekconvCommandLine, WindowModeWithoutTheSectionGivesAnEmptyFile) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("old.ini"), "[ZEK]\r\nx=1\r\n");
  // An earlier output with contents shows that the file is replaced, not left alone, when there is
  // nothing to copy.
  WriteFileBytes(dir.file("new.ini"), "old contents\r\n");
  run_t run = RunZekconv({"/W", "/F", "/I", "old.ini", "/OUT", "new.ini"}, dir.dir());
  EXPECT_EQ(run.exit_code, 0u);
  // Checked separately, so that the empty text below means an empty file and not an absent one.
  EXPECT_TRUE(FileExists(dir.file("new.ini")));
  EXPECT_EQ(ReadFileBytes(dir.file("new.ini")), "");
}

TEST(ZekconvCommandLine, UnwritableOutputFails) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("in.ini"), "CM_U\n");
  // The folder in the output path was never created, so opening the output fails although the
  // input is fine.
  run_t run = RunZekconv({"/C", "/I", "in.ini", "/OUT", "nofolder\\out.cfg"}, dir.dir());
  EXPECT_EQ(run.exit_code, 1u);
  EXPECT_EQ(run.output, "Error: couldn't open output file: nofolder\\out.cfg\n");
}
