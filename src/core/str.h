// str.h -- `Str`, the printf-built heap string, and `list`, the program's singly linked list.
#pragma once
#include <cstdarg>

// A formatted text in a new[] buffer; the owner frees `str` with delete[].
class Str {
public:
  Str(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // At least `size` characters of room, holding the formatted text.
  Str(unsigned long long size, const char* format, ...) __attribute__((format(printf, 3, 4)));
  char* str;
  int len;
};

// The formatted text in a new[] buffer that the caller frees; its length into *len.
char* FormatNewV(const char* format, va_list args, int* len);
// A copy of `text` in a new[] buffer that the caller frees.
char* HeapCopy(const char* text);

#include "parse.h"

template <typename T>
class list {
public:
  struct node {
    T item;
    node* next;
  };
  node* head = nullptr;
  node* tail = nullptr;
  int count = 0;
  bool owns = false;

  void append(T item) {
    node* n = new node{item, nullptr};
    if (tail) tail->next = n; else head = n;
    tail = n;
    count++;
  }
  // Insert before the first item that does not sort below it: equal names keep the newest first.
  void insertSorted(T item) {
    node** at = &head;
    while (*at && compare_strings_int_parts((*at)->item, item) < 0) at = &(*at)->next;
    node* n = new node{item, *at};
    if (!n->next) tail = n;
    *at = n;
    count++;
  }
  void reset() {
    for (node* n = head; n;) {
      node* next = n->next;
      if (owns) deleteItem(n->item);
      delete n;
      n = next;
    }
    head = tail = nullptr;
    count = 0;
  }

private:
  static void deleteItem(char* s) { delete[] s; }
  template <typename U> static void deleteItem(U* p) { delete p; }
};
