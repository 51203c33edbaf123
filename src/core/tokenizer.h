// tokenizer.h -- `Tokenizer`, the one lexical reader of the program's text formats.
#pragma once

// The text past the UTF-8 byte-order mark that Windows editors put at the start of a file, when
// it has one; the text itself otherwise.
const char* SkipByteOrderMark(const char* text);

// A text that comes in pieces, each followed by a NUL: every piece but the text's last ends just
// past a LF, so that no line is cut, and the first holds the leading lines that start with "/"
// (a map's header) whole. A large file is then never whole in memory.
class TextSource {
public:
  // The NUL after the current piece.
  virtual const char* end() const = 0;
  // The next piece, with the bytes of the current piece from `keep` on (none when null) moved to
  // its front, for a quoted string or a comment that runs on; what came before them is gone. Null,
  // the current piece left as it was, when the text holds no more.
  virtual const char* next(const char* keep) = 0;

protected:
  ~TextSource() = default;
};

// Splits a NUL-terminated text held in memory, or a text that comes in pieces, into words and
// quoted strings, skipping the comments "#", ";" (to the line end), "//" (to the line end) and
// "/* */". Each read either may cross line ends or must find its token on the current line. The
// text is not owned: the caller keeps it alive while reading.
class Tokenizer {
public:
  enum { TOKEN_SIZE = 1024 };
  // A reader of "//" comments: while `parse_groups` is on, it is called at every one with `data`
  // just after the two slashes; it may set `group_num` and `group_flag` but does not move `data`.
  typedef int (*group_hook_t)(Tokenizer* t);
  enum { ERR_NONE = 0, ERR_EOF = 1, ERR_EOL = 2, ERR_TOO_LARGE = 3 };

  // A byte-order mark at the start of the text is no part of it.
  explicit Tokenizer(const char* text);
  // Over a text in pieces from its first, which the tokenizer asks for; begin() then goes back
  // only to the start of the piece read last.
  explicit Tokenizer(TextSource* source);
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
  // The line of the NUL byte where the read stopped, or of the first one after it, reading on
  // through the pieces; 0 when the text ends first. For a text in pieces, whose end is known.
  int nulLine();

  char token[TOKEN_SIZE];   // the current token, at most 1023 characters
  bool pushed_back;
  const char* data;         // read cursor
  const char* start;        // start of the text, or of the piece read last
  int line;                 // current line, 1 for the first
  bool parse_groups;        // hand "//" comments to the group hook (map readers)
  group_hook_t group_hook = nullptr;  // kept by begin()
  int group_num;            // written by the group hook
  bool group_flag;
  int error;                // sticky until begin(): ERR_*
  int error_line;

private:
  bool Fail(int code);
  // Past the next LF, counting it; on the NUL when the text ends first (false).
  bool PastLine(const char*& p);
  // At the end of a piece that is not the text's last, the next one: p at its start, where the
  // bytes from `keep` on went. False at the text's end.
  bool NextPiece(const char*& p, const char* keep);

  TextSource* source = nullptr;
  const char* piece_end = nullptr;  // the NUL after the current piece while more may come
};
