// test_tokenizer.cpp -- tokenizer: text and calls in, tokens, line numbers and error codes out.
#include "core/filepieces.h"
#include "core/tokenizer.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One call and what it must give. `op`: 'N' next(true), 'L' next(false), 'P' putback,
// 'S' skipline, 'A' avail_line, 'B' begin. For reads `ok` is the result and `token` the token
// (checked only when ok); for 'A' `ok` is the answer. `line` and `error` are checked afterwards.
struct Step {
  char op;
  bool ok;
  const char* token;
  int line;
  int error;
};

struct Case {
  const char* name;
  std::string text;
  std::vector<Step> steps;
};

void RunSteps(const Case& c, Tokenizer& t) {
  SCOPED_TRACE(c.name);
  int n = 0;
  for (const Step& s : c.steps) {
    SCOPED_TRACE("step " + std::to_string(n++) + " " + s.op);
    bool got = true;
    switch (s.op) {
      case 'N': got = t.next(true); break;
      case 'L': got = t.next(false); break;
      case 'P': t.putback(); break;
      case 'S': t.skipline(); break;
      case 'A': got = t.avail_line(); break;
      case 'B': t.begin(); break;
    }
    EXPECT_EQ(got, s.ok);
    if (got && s.token && (s.op == 'N' || s.op == 'L')) {
      EXPECT_STREQ(t.token, s.token);
    }
    EXPECT_EQ(t.line, s.line);
    EXPECT_EQ(t.error, s.error);
  }
}

const bool T = true, F = false;

// Two readers of one text stand at the same place, on the same line, with the same error.
void ExpectSameState(const Tokenizer& a, const Tokenizer& b) {
  EXPECT_EQ(b.line, a.line);
  EXPECT_EQ(b.error, a.error);
  EXPECT_EQ(b.data - b.start, a.data - a.start);
}

// Two readers of each text, taken a round at a time by `round`.
template <class Round> void InLockstep(const std::vector<std::string>& texts, Round round) {
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    Tokenizer a(text.c_str()), b(text.c_str());
    for (int n = 0; n < 40; n++) {
      SCOPED_TRACE(n);
      round(a, b, n);
    }
  }
}

}  // namespace

namespace {

const std::vector<Case>& TableCases() {
  static const std::vector<Case> cases = {
      {"cross lines", "a b\nc", {{'N', T, "a", 1, 0}, {'N', T, "b", 1, 0}, {'N', T, "c", 2, 0}, {'N', F, 0, 2, 0}, {'N', F, 0, 2, 0}}},
      {"line-bound at LF", "a\nb", {{'L', T, "a", 1, 0}, {'L', F, 0, 1, 2}, {'N', F, 0, 1, 2}}},
      {"line-bound at end of text", "a", {{'N', T, "a", 1, 0}, {'L', F, 0, 1, 2}}},
      {"hash ends a line-bound read", "key # note\nx", {{'N', T, "key", 1, 0}, {'L', F, 0, 1, 2}}},
      {"hash skipped across lines", "key # note\nx", {{'N', T, "key", 1, 0}, {'N', T, "x", 2, 0}}},
      {"semicolon comment", "; all\n;more\nv", {{'N', T, "v", 3, 0}}},
      {"slash comment crosses in line-bound", "key // note\nx", {{'N', T, "key", 1, 0}, {'L', T, "x", 2, 0}}},
      {"slash comment at end", "k // note", {{'N', T, "k", 1, 0}, {'N', F, 0, 1, 0}}},
      {"slash comment at end line-bound", "k // note", {{'N', T, "k", 1, 0}, {'L', F, 0, 1, 2}}},
      {"quoted then word", "\"a b\"c", {{'N', T, "a b", 1, 0}, {'L', T, "c", 1, 0}}},
      {"quote inside a word", "ab\"cd", {{'N', T, "ab\"cd", 1, 0}, {'N', F, 0, 1, 0}}},
      {"comment marks inside a word", "a#b;c//d/*e", {{'N', T, "a#b;c//d/*e", 1, 0}}},
      {"empty quoted token", "\"\" x", {{'N', T, "", 1, 0}, {'N', T, "x", 1, 0}}},
      {"quoted keeps comments and LF uncounted", "\"a // b\n#c\" d", {{'N', T, "a // b\n#c", 1, 0}, {'L', T, "d", 1, 0}}},
      {"unterminated quote", "x \"abc", {{'N', T, "x", 1, 0}, {'N', F, 0, 1, 1}}},
      {"high bytes belong to words", "a\xE9" "b \x80\xFF", {{'N', T, "a\xE9" "b", 1, 0}, {'L', T, "\x80\xFF", 1, 0}, {'L', F, 0, 1, 2}}},
      {"CR LF like LF", "a b\r\nc\r\n", {{'N', T, "a", 1, 0}, {'L', T, "b", 1, 0}, {'L', F, 0, 1, 2}}},
      {"CR LF across lines", "a\r\n\r\nc\r\n", {{'N', T, "a", 1, 0}, {'N', T, "c", 3, 0}, {'N', F, 0, 4, 0}}},
      {"block comment in line-bound read", "x /* a\nb */ y", {{'N', T, "x", 1, 0}, {'L', T, "y", 2, 0}}},
      {"unterminated block comment", "x /* a\n", {{'N', T, "x", 1, 0}, {'N', F, 0, 2, 0}}},
      {"unterminated block comment line-bound", "x /* a\n", {{'N', T, "x", 1, 0}, {'L', F, 0, 2, 2}}},
      {"lone slash is a word", "/ a", {{'N', T, "/", 1, 0}}},
      {"putback at line end", "a\nb", {{'N', T, "a", 1, 0}, {'P', T, 0, 1, 0}, {'L', T, "a", 1, 0}, {'N', T, "b", 2, 0}}},
      {"putback survives an error", "a\nb", {{'N', T, "a", 1, 0}, {'L', F, 0, 1, 2}, {'P', T, 0, 1, 2}, {'N', T, "a", 1, 2}, {'N', F, 0, 1, 2}}},
      {"skipline", "a b c\nd", {{'N', T, "a", 1, 0}, {'S', T, 0, 2, 0}, {'L', T, "d", 2, 0}}},
      {"skipline on last line", "a b", {{'N', T, "a", 1, 0}, {'S', T, 0, 1, 1}, {'N', F, 0, 1, 1}}},
      {"skipline on the NUL", "a\n", {{'N', T, "a", 1, 0}, {'S', T, 0, 2, 0}, {'S', T, 0, 2, 1}}},
      {"skipline keeps an error", "a\nb\nc", {{'L', T, "a", 1, 0}, {'L', F, 0, 1, 2}, {'S', T, 0, 1, 2}}},
      {"begin rewinds", "a\nb", {{'N', T, "a", 1, 0}, {'N', T, "b", 2, 0}, {'L', F, 0, 2, 2}, {'B', T, 0, 1, 0}, {'N', T, "a", 1, 0}}},
      {"avail_line", "a  b \t# c\nd", {{'A', T, 0, 1, 0}, {'N', T, "a", 1, 0}, {'A', T, 0, 1, 0}, {'N', T, "b", 1, 0}, {'A', F, 0, 1, 0}, {'N', T, "d", 2, 0}, {'A', F, 0, 2, 0}}},
      {"avail_line before comments", "a //x\nb /*y*/\nc ;z", {{'N', T, "a", 1, 0}, {'A', F, 0, 1, 0}, {'N', T, "b", 2, 0}, {'A', F, 0, 2, 0}, {'N', T, "c", 3, 0}, {'A', F, 0, 3, 0}}},
      {"avail_line ignores putback", "a", {{'N', T, "a", 1, 0}, {'P', T, 0, 1, 0}, {'A', F, 0, 1, 0}}},
      {"empty text", "", {{'N', F, 0, 1, 0}, {'L', F, 0, 1, 2}}},
      {"byte-order mark before the first word", "\xEF\xBB\xBF" "key v", {{'N', T, "key", 1, 0}, {'L', T, "v", 1, 0}}},
      {"byte-order mark before a comment", "\xEF\xBB\xBF" "// c\nx", {{'N', T, "x", 2, 0}, {'B', T, 0, 1, 0}, {'N', T, "x", 2, 0}}},
      {"a mark past the start is text", "a \xEF\xBB\xBF", {{'N', T, "a", 1, 0}, {'L', T, "\xEF\xBB\xBF", 1, 0}}},
  };
  return cases;
}

}  // namespace

TEST(Tokenizer, Table) {
  for (const Case& c : TableCases()) {
    Tokenizer t(c.text.c_str());
    RunSteps(c, t);
  }
}

// The same texts from a file in pieces of one byte and up read alike: a quoted string or a comment
// that runs past a piece is read again whole from the next. begin() goes back only to the start of
// the piece read last, so the cases that rewind are left out.
TEST(Tokenizer, TableReadInPieces) {
  TempProgramDir dir;
  const std::string file = dir.file("text.txt");
  for (const Case& c : TableCases()) {
    if (std::any_of(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.op == 'B'; })) continue;
    WriteFileBytes(file, c.text);
    for (size_t bytes : {1, 2, 5, 64}) {
      SCOPED_TRACE(bytes);
      FilePieces pieces(file.c_str(), bytes);
      Tokenizer t(&pieces);
      RunSteps(c, t);
    }
  }
}

namespace {

// Everything a line-oriented read of the text gives, in order: tokens and numbers read where they
// stand, with their lines, then the error and the line of the NUL that ended the text.
std::string ReadAll(Tokenizer& t) {
  std::string out;
  while (t.next(true)) {
    out += std::to_string(t.line) + " " + t.token + "|";
    double v;
    for (;;) {
      if (t.plainNumberOnLine(&v)) out += std::to_string(v) + "|";
      else if (t.nextOnLine()) out += std::string(t.token) + "|";
      else break;
    }
  }
  return out + " error " + std::to_string(t.error) + " at " + std::to_string(t.error_line);
}

}  // namespace

// Longer texts, each cut into pieces at many places: lines longer than a piece, a quoted string
// and a comment over several pieces, and a NUL far into the file, whose line is found past the
// piece where the read stopped.
TEST(Tokenizer, LongTextsReadInPiecesAsWhole) {
  TempProgramDir dir;
  const std::string file = dir.file("text.txt");
  std::string lines;
  for (int i = 0; i < 300; i++) lines += "( " + std::to_string(i) + " -2.5 3 ) name_" + std::to_string(i) + " \"v\"\n";
  const struct {
    const char* name;
    std::string text;
    int nul;  // the line of the NUL that ends it; 0 for none
  } cases[] = {
      {"plain lines", lines, 0},
      {"a line longer than the pieces", lines + std::string(5000, 'w') + " x\n" + lines, 0},
      {"a quoted string over many lines", lines + "\"" + lines + "\" after\n" + lines, 0},
      {"a comment over many lines", lines + "/*" + lines + "*/ after\n" + lines, 0},
      {"an unclosed quote", lines + "\"" + lines, 0},
      {"a NUL far on", lines + "k v\n" + std::string("\0", 1) + lines, 302},
      {"a NUL after an error", "\"" + std::string(2000, 'q') + "\"\n" + lines + std::string("\0", 1), 302},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(file, c.text);
    Tokenizer whole(c.text.c_str());
    const std::string expected = ReadAll(whole);
    for (size_t bytes : {1, 7, 100, 4096}) {
      SCOPED_TRACE(bytes);
      FilePieces pieces(file.c_str(), bytes);
      Tokenizer t(&pieces);
      EXPECT_EQ(ReadAll(t), expected);
      EXPECT_EQ(t.nulLine(), c.nul);
    }
  }
}

// nextOnLine reads what avail_line() && next(false) reads, on every kind of text and after every
// kind of state: the same result, token, line, error and place in the text, call after call.
TEST(Tokenizer, NextOnLineReadsAsAvailLineAndNext) {
  // Each round: the line's next token, a putback now and then, then across the line end.
  InLockstep({"( 0 -64.5 1e3 ) ( 1 2 3 ) tex 0 0 0 1 1\n( 4 5 6 ) x\n}", "a  b \t# c\nd ; e\nf // g\nh /* i\n j */ k / l",
              "\"quoted value\" word \"unterminated", "a\r\nb\r\n\r\nc \x80\xff \"\"",
              "w" + std::string(1023, 'x') + " " + std::string(1024, 'y') + " z", "last", ""},
             [](Tokenizer& a, Tokenizer& b, int round) {
               bool got = a.avail_line() && a.next(false);
               EXPECT_EQ(b.nextOnLine(), got);
               if (got) {
                 EXPECT_STREQ(b.token, a.token);
               }
               ExpectSameState(a, b);
               if (got && round % 3 == 0) a.putback(), b.putback();
               if (!got) {
                 bool more = a.next(true);
                 EXPECT_EQ(b.next(true), more);
                 if (more) {
                   EXPECT_STREQ(b.token, a.token);
                 }
               }
             });
}

// plainNumberOnLine reads a plain decimal word exactly as nextOnLine and strtod read it, and
// symbolOnLine its one-character word as nextOnLine reads it; anything else neither reads at all,
// leaving it to nextOnLine: the same place, line and error after each.
TEST(Tokenizer, InPlaceReadsReadWhatNextOnLineReads) {
  InLockstep({"( -7458 6208.5 +4768 ) x 0.125 -0 123456789012345 1234567890123456 1e3 .5 5. - + 12a 3;4 7",
              "\"64\" 1\r\n2 # 3\n4 // 5\n6 /* 7 */ 8 /9 0x10 9\x80 -.25", "(( ) ) (\t(\r\n)) \")\" (x ( 1 ) x)", "1", ""},
             [](Tokenizer& a, Tokenizer& b, int round) {
               double value = 0;
               bool symbol = b.symbolOnLine('(') || b.symbolOnLine(')');
               bool plain = !symbol && b.plainNumberOnLine(&value);
               bool got = a.nextOnLine();
               if (symbol) {
                 ASSERT_TRUE(got);
                 EXPECT_TRUE(!strcmp(a.token, "(") || !strcmp(a.token, ")")) << a.token;
               } else if (plain) {
                 ASSERT_TRUE(got);
                 char* end;
                 double expected = strtod(a.token, &end);
                 EXPECT_EQ(*end, 0) << a.token;
                 EXPECT_EQ(value, expected) << a.token;
                 EXPECT_EQ(std::signbit(value), std::signbit(expected)) << a.token;
               } else {
                 // Nothing read: the same call now reads what the other read.
                 EXPECT_EQ(b.nextOnLine(), got);
                 if (got) {
                   EXPECT_STREQ(b.token, a.token);
                 }
               }
               ExpectSameState(a, b);
               // A putback gives `token` again, which an in-place read leaves as it was.
               if (got && !plain && !symbol && round % 4 == 1) a.putback(), b.putback();
               if (!got) {
                 bool more = a.next(true);
                 EXPECT_EQ(b.next(true), more);
               }
             });
}

// A NUL ends the text for every read: no read moves past it, so the text before the place where
// reading stopped holds no NUL.
TEST(Tokenizer, NoReadPassesANul) {
  const std::string texts[] = {
      std::string("a b\0c", 5),      std::string("\"open\0\" x", 10), std::string("# c\0\nx", 7),
      std::string("// c\0\nx", 8),  std::string("/* c\0 */ x", 11), std::string("( 12\0 )", 8),
      std::string("w\0", 2),         std::string("x (\0", 4),
  };
  for (const std::string& text : texts) {
    size_t nul = text.find('\0');
    for (int kind = 0; kind < 4; kind++) {
      SCOPED_TRACE(kind);
      Tokenizer t(text.c_str());
      t.parse_groups = kind == 3;
      for (int i = 0; i < 20; i++) {
        double v;
        if (kind == 0) t.next(true);
        else if (kind == 1 && !t.nextOnLine()) t.skipline();
        else if (kind == 2 && !t.symbolOnLine('(') && !t.plainNumberOnLine(&v) && !t.nextOnLine()) t.next(true);
        else if (kind == 3) t.next(true);
        EXPECT_LE((size_t)(t.data - t.start), nul) << text.substr(0, nul);
      }
    }
  }
}

TEST(Tokenizer, LongestTokenAndOneMore) {
  for (bool quoted : {false, true}) {
    SCOPED_TRACE(quoted ? "quoted" : "word");
    std::string longest(1023, 'w'), longer(1024, 'w');
    auto wrap = [&](const std::string& s) { return quoted ? "\"" + s + "\"" : s; };
    std::string ok = wrap(longest) + " next";
    Tokenizer a(ok.c_str());
    ASSERT_TRUE(a.next(true));
    EXPECT_EQ(std::string(a.token), longest);
    EXPECT_TRUE(a.next(true));
    EXPECT_STREQ(a.token, "next");

    std::string bad = "x\n" + wrap(longer);
    Tokenizer b(bad.c_str());
    ASSERT_TRUE(b.next(true));
    EXPECT_FALSE(b.next(true));
    EXPECT_EQ(b.error, Tokenizer::ERR_TOO_LARGE);
    EXPECT_EQ(b.error_line, 2);
    EXPECT_STREQ(b.errormsg(), "Token too large");
    EXPECT_FALSE(b.next(true));
  }
}

TEST(Tokenizer, ErrorMessagesAndErrorLine) {
  Tokenizer t("a\nb\nc");
  EXPECT_STREQ(t.errormsg(), "Success");
  t.next(true);
  t.next(true);
  EXPECT_FALSE(t.next(false));
  EXPECT_EQ(t.error_line, 2);
  EXPECT_STREQ(t.errormsg(), "Unexpected end of line");
  t.error = 1;
  EXPECT_STREQ(t.errormsg(), "Unexpected EOF");
  t.error = 9;
  EXPECT_STREQ(t.errormsg(), "unknown error");
  t.error = -1;
  EXPECT_STREQ(t.errormsg(), "unknown error");
}

TEST(Tokenizer, CRLFReadsExactlyLikeLF) {
  const std::string lf = "{\n\"classname\" \"worldspawn\" // c\n( 0 0 0 ) x ; y\n/* a\nb */ }\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Tokenizer a(lf.c_str()), b(crlf.c_str());
  for (;;) {
    bool ra = a.next(true), rb = b.next(true);
    ASSERT_EQ(ra, rb);
    EXPECT_EQ(a.line, b.line);
    if (!ra) break;
    EXPECT_STREQ(a.token, b.token);
  }
  EXPECT_EQ(a.line, 6);
}

namespace {
std::vector<std::string> seen_comments;
int RecordGroupComment(Tokenizer* t) {
  const char* end = t->data;
  while (*end && *end != '\n') end++;
  seen_comments.emplace_back(t->data, end);
  t->group_num = (int)seen_comments.size();
  t->group_flag = true;
  return 1;
}
}  // namespace

TEST(Tokenizer, GroupHookSeesSlashCommentsOnlyWhileSwitchedOn) {
  seen_comments.clear();
  Tokenizer t("//\"3\"\n{ // \"4\" \"1\"\n} # not this\n// last");
  t.group_hook = RecordGroupComment;
  ASSERT_TRUE(t.next(true));  // switch off: the first comment is not handed over
  EXPECT_STREQ(t.token, "{");
  EXPECT_TRUE(seen_comments.empty());
  t.parse_groups = true;
  ASSERT_TRUE(t.next(true));
  EXPECT_STREQ(t.token, "}");
  ASSERT_EQ(seen_comments.size(), 1u);
  EXPECT_EQ(seen_comments[0], " \"4\" \"1\"");
  EXPECT_EQ(t.group_num, 1);
  EXPECT_TRUE(t.group_flag);
  EXPECT_FALSE(t.next(true));
  EXPECT_EQ(seen_comments.size(), 2u);
  EXPECT_EQ(t.error, 0);
  t.begin();
  EXPECT_FALSE(t.parse_groups);
  EXPECT_EQ(t.group_num, 0);
  EXPECT_FALSE(t.group_flag);
}
