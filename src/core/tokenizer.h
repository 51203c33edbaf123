// tokenizer.h -- `Tokenizer`, the one lexical reader of the program's text formats.
#pragma once

// Splits a NUL-terminated text held in memory into words and quoted strings, skipping the
// comments "#", ";" (to the line end), "//" (to the line end) and "/* */". Each read either may
// cross line ends or must find its token on the current line. The text is not owned: the
// caller keeps it alive while reading.
// The text past the UTF-8 byte-order mark that Windows editors put at the start of a file, when
// it has one; the text itself otherwise.
const char* SkipByteOrderMark(const char* text);

class Tokenizer {
public:
  enum { TOKEN_SIZE = 1024 };
  // A reader of "//" comments: while `parse_groups` is on, it is called at every one with `data`
  // just after the two slashes; it may set `group_num` and `group_flag` but does not move `data`.
  typedef int (*group_hook_t)(Tokenizer* t);
  enum { ERR_NONE = 0, ERR_EOF = 1, ERR_EOL = 2, ERR_TOO_LARGE = 3 };

  // A byte-order mark at the start of the text is no part of it.
  explicit Tokenizer(const char* text);
  ~Tokenizer() {}
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  // Rewind to the start of the text and clear every state.
  void begin();
  // Read the next token into `token`; false at the end of the text (error 0) or on an error.
  bool next(bool crossLines);
  // The next `next` gives the current token again without reading.
  void putback() { pushed_back = true; }
  // Whether a token can still be read on the current line.
  bool avail_line() const;
  // avail_line() && next(false) in one pass over the text, for readers of many short fields: no
  // read and no error when the line holds no more token. After a failure the token means nothing.
  bool nextOnLine();
  // A word on the current line in the plain decimal form ("-12", "0.5", "+64.25": at most 15
  // digits) read in one pass where it stands: its value is exactly what strtod gives, since such
  // a mantissa and its power of ten are both exact doubles. `token` is left as it was, so a
  // putback after it gives the token before. False, reading nothing, for anything else (another
  // form, a quoted string, the line's end, an error), which nextOnLine then reads.
  bool plainNumberOnLine(double* value);
  // The one-character word c (a bracket, say; not a quote or a comment's start) next on the
  // current line, read in place as plainNumberOnLine reads. False, reading nothing, for anything
  // else.
  bool symbolOnLine(char c);
  // Move past the end of the current line (error 1 when the text ends first).
  void skipline();
  const char* errormsg() const;

  char token[TOKEN_SIZE];   // the current token, at most 1023 characters
  bool pushed_back;
  const char* data;         // read cursor
  const char* start;        // start of the text
  int line;                 // current line, 1 for the first
  bool parse_groups;        // hand "//" comments to the group hook (map readers)
  group_hook_t group_hook = nullptr;  // kept by begin()
  int group_num;            // written by the group hook
  bool group_flag;
  int error;                // sticky until begin(): ERR_*
  int error_line;

private:
  bool Fail(int code);
};
