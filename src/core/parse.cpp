// parse.cpp -- text parsing helpers shared by the readers, the registries and the console.
#include "parse.h"
#include <cctype>
#include <cmath>
#include <cstring>

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int compare_numeric_strings(const char* a, const char* b) {
  if (!a || !b || !IsDigit(*a) || !IsDigit(*b)) return -2;
  while (*a == '0') a++;
  while (*b == '0') b++;
  int la = 0, lb = 0;
  while (IsDigit(a[la])) la++;
  while (IsDigit(b[lb])) lb++;
  if (la != lb) return la < lb ? -1 : 1;
  for (int i = 0; i < la; i++)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

int compare_strings_int_parts(const char* a, const char* b) {
  for (;;) {
    if (!*a) return *b ? -1 : 0;
    if (!*b) return 1;
    if (IsDigit(*a) && IsDigit(*b)) {
      int c = compare_numeric_strings(a, b);
      if (c) return c;
      while (IsDigit(*a)) a++;
      while (IsDigit(*b)) b++;
      continue;
    }
    signed char ca = (signed char)toupper((unsigned char)*a);
    signed char cb = (signed char)toupper((unsigned char)*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    a++, b++;
  }
}

int Q_rint(float x) {
  if (std::isnan(x)) return 0;
  return x >= 0 ? (int)std::floor(x + 0.5f) : (int)std::ceil(x - 0.5f);
}

bool isPowerof2(int n) { return n > 0 && (n & (n - 1)) == 0; }

int nextPowerof2(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

float FixOverflow(float& angle, float period) {
  while (angle >= period) angle -= period;
  while (angle < 0) angle += period;
  return angle;
}

char* FixFloatString(char* text) {
  if (!text) return nullptr;
  char* dot = strchr(text, '.');
  if (!dot || strlen(dot + 1) < 2) return text;
  char* end = text + strlen(text) - 1;
  while (end > dot + 1 && *end == '0') *end-- = 0;
  return text;
}
