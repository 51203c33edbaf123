// tokenizer.cpp -- words, quoted strings, comments and line counting for every text format.
#include "tokenizer.h"
#include <cstdint>
#include <cstring>

// Bytes 1..32 are blanks, 0 ends the text, LF a line; 0x80..0xFF belong to words (the games'
// coloured texts use them in keys, values and texture names).
namespace {
enum : unsigned char { C_WORD = 0, C_BLANK = 1, C_LF = 2, C_END = 3 };

struct ByteClasses {
  unsigned char of[256];
};
constexpr ByteClasses MakeClasses() {
  ByteClasses t{};
  // The loop also files 0 under words and LF (10) under blanks, so the two assignments after it
  // must stay after it.
  for (int c = 0; c < 256; c++) t.of[c] = c >= 1 && c <= 32 ? C_BLANK : C_WORD;
  t.of[0] = C_END;
  t.of[(unsigned char)'\n'] = C_LF;
  return t;
}
constexpr ByteClasses classes = MakeClasses();

inline unsigned char ClassOf(const char* p) { return classes.of[(unsigned char)*p]; }

// Stops at a LF or NUL as well as at a word, so it cannot leave the current line.
inline const char* PastBlanks(const char* p) {
  while (ClassOf(p) == C_BLANK) p++;
  return p;
}
}  // namespace

const char* SkipByteOrderMark(const char* text) {
  return text && strncmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
}

Tokenizer::Tokenizer(const char* text) : start(SkipByteOrderMark(text)) { begin(); }

Tokenizer::Tokenizer(TextSource* source) : source(source) {
  const char* first = source->next(nullptr);
  start = first ? SkipByteOrderMark(first) : "";
  piece_end = first ? source->end() : nullptr;
  begin();
}

// Acts only when p stands exactly on the piece's final NUL; a NUL inside a piece counts as the end
// of the text. Success moves `start` too, and pointers into the old piece must not be used
// afterwards.
bool Tokenizer::NextPiece(const char*& p, const char* keep) {
  if (!piece_end || p != piece_end) return false;
  const char* piece = source->next(keep);
  if (!piece) {
    // Null here marks the last piece, so the source is not asked again.
    piece_end = nullptr;
    return false;
  }
  p = start = piece;
  piece_end = source->end();
  return true;
}

// A piece ends past a LF: passing the last one of a piece moves on to the next, so that the
// reads on a line never meet the end of a piece.
bool Tokenizer::PastLine(const char*& p) {
  const char* lf = strchr(p, '\n');
  if (!lf) {
    p += strlen(p);
    return false;
  }
  p = lf + 1;
  line++;
  NextPiece(p, nullptr);
  return true;
}

void Tokenizer::begin() {
  data = start;
  line = 1;
  token[0] = 0;
  pushed_back = false;
  parse_groups = false;
  group_num = 0;
  group_flag = false;
  error = ERR_NONE;
  error_line = 0;
}

bool Tokenizer::Fail(int code) {
  error = code;
  error_line = line;
  return false;
}

bool Tokenizer::next(bool crossLines) {
  // Comes before the error test: a token put back is still handed out after a failure, and
  // whatever crossLines says.
  if (pushed_back) {
    pushed_back = false;
    return true;
  }
  if (error) return false;
  const char* p = data;
  for (;;) {
    switch (ClassOf(p)) {
      case C_END:
        if (NextPiece(p, nullptr)) continue;
        data = p;
        return crossLines ? false : Fail(ERR_EOL);
      case C_LF:
        p++;
        NextPiece(p, nullptr);
        if (!crossLines) {
          data = p;
          return Fail(ERR_EOL);
        }
        line++;
        continue;
      case C_BLANK:
        p++;
        continue;
      default:
        break;
    }
    char c = *p;
    // Tested only where a token would begin, so in a#b the # is part of the word.
    if (c == '#' || c == ';') {
      if (!crossLines) {
        data = p;
        return Fail(ERR_EOL);
      }
      if (!PastLine(p)) {
        data = p;
        return false;
      }
      continue;
    }
    if (c == '/' && p[1] == '*') {
      const char* opened = p;
      int openedLine = line;
      p += 2;
      while (*p && !(p[0] == '*' && p[1] == '/')) {
        if (*p == '\n') line++;
        p++;
      }
      if (!*p) {
        // Read again from its start in the next piece.
        if (NextPiece(p, opened)) {
          line = openedLine;
          continue;
        }
        data = p;
        return crossLines ? false : Fail(ERR_EOL);
      }
      p += 2;
      continue;
    }
    if (c == '/' && p[1] == '/') {
      p += 2;
      if (parse_groups && group_hook) {
        data = p;
        group_hook(this);
      }
      if (!PastLine(p)) {
        data = p;
        return crossLines ? false : Fail(ERR_EOL);
      }
      continue;
    }
    const char* from;
    size_t len;
    if (c == '"') {
      from = ++p;
      const char* close = strchr(p, '"');
      if (!close) {
        const char* stop = p + strlen(p);
        // Keeping from - 1 carries the opening quote into the next piece, so the loop meets it
        // again and rescans the whole string.
        if (NextPiece(stop, from - 1)) {
          p = stop;
          continue;
        }
        data = stop;
        return Fail(ERR_EOF);
      }
      len = close - from;
      p = close + 1;
    } else {
      from = p;
      while (ClassOf(p) == C_WORD) p++;
      len = p - from;
    }
    // Set before the length test, so the cursor is past the token even when it is too large.
    data = p;
    if (len >= TOKEN_SIZE) return Fail(ERR_TOO_LARGE);
    memcpy(token, from, len);
    token[len] = 0;
    return true;
  }
}

bool Tokenizer::avail_line() const {
  const char* p = PastBlanks(data);
  switch (*p) {
    case 0: case '\n': case '#': case ';': return false;
    case '/': return p[1] != '/' && p[1] != '*';
    default: return true;
  }
}

bool Tokenizer::nextOnLine() {
  // The text under the cursor is not the next token after a putback, so next() settles that case
  // and the sticky error.
  if (pushed_back || error) return avail_line() && next(false);
  const char* p = PastBlanks(data);
  switch (*p) {
    case 0: case '\n': case '#': case ';': return false;
    case '/': if (p[1] == '/' || p[1] == '*') return false; break;
    case '"': return next(false);
    default: break;
  }
  // A word, copied as it is scanned: most are a few characters.
  char* out = token;
  // The last byte is kept for the terminator, so 1023 characters fit; a longer word is scanned to
  // its end before failing.
  char* last = token + TOKEN_SIZE - 1;
  for (; ClassOf(p) == C_WORD; p++) {
    if (out == last) {
      while (ClassOf(p) == C_WORD) p++;
      data = p;
      return Fail(ERR_TOO_LARGE);
    }
    *out++ = *p;
  }
  *out = 0;
  data = p;
  return true;
}

// [-+]digits[.digits] of at most 15 digits at p: the place just past it, or null.
static inline const char* PlainDecimal(const char* p, double* value) {
  static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  const char* first = p;
  uint64_t mantissa = 0;
  // A character below '0' wraps to a huge unsigned value, so one comparison checks both bounds. A
  // long run may wrap the mantissa, but the digit limit below rejects it.
  for (unsigned d; (d = (unsigned)(*p - '0')) < 10; p++) mantissa = mantissa * 10 + d;
  int decimals = 0;
  if (*p == '.') {
    const char* point = p++;
    for (unsigned d; (d = (unsigned)(*p - '0')) < 10; p++) mantissa = mantissa * 10 + d;
    decimals = (int)(p - point - 1);
    // Takes the point out of the digit count: -12.50 gives 4 digits, mantissa 1250 and 2 decimals,
    // hence 1250 / 100, negated to -12.5. A lone point has 0 digits and is refused.
    first++;
  }
  long digits = p - first;
  if (digits == 0 || digits > 15) return nullptr;
  double v = (double)mantissa / powers[decimals];
  *value = negative ? -v : v;
  return p;
}

bool Tokenizer::plainNumberOnLine(double* value) {
  if (error) return false;
  if (pushed_back) {
    const char* end = avail_line() ? PlainDecimal(token, value) : nullptr;
    if (!end || *end) return false;
    pushed_back = false;
    return true;
  }
  const char* p = PastBlanks(data);
  const char* end = PlainDecimal(p, value);
  // The number must be the whole word: 12abc is refused with the cursor unmoved, though `value`
  // already holds 12.
  if (!end || ClassOf(end) == C_WORD) return false;
  data = end;
  return true;
}

bool Tokenizer::symbolOnLine(char c) {
  if (pushed_back || error) return false;
  const char* p = PastBlanks(data);
  if (*p != c || ClassOf(p + 1) == C_WORD) return false;
  data = p + 1;
  return true;
}

void Tokenizer::skipline() {
  // Keeps the first error and its line from being overwritten.
  if (error) return;
  if (!PastLine(data)) Fail(ERR_EOF);
}

// Scans with its own cursor and count, leaving `data` and `line` alone while NextPiece replaces
// the piece under them; ordinary reading cannot resume from `data` once a piece has changed.
int Tokenizer::nulLine() {
  const char* p = data;
  int at = line;
  for (;;) {
    for (; *p; p++) at += *p == '\n';
    // Without a piece to come this NUL is the text's end.
    if (!piece_end) return 0;
    // A NUL short of the piece's end lies within the text, so its line is the answer.
    if (p != piece_end) return at;
    if (!NextPiece(p, nullptr)) return 0;
  }
}

const char* Tokenizer::errormsg() const {
  static const char* const messages[] = {"Success", "Unexpected EOF", "Unexpected end of line",
                                         "Token too large"};
  return error >= 0 && error < 4 ? messages[error] : "unknown error";
}
