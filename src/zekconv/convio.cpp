// convio.cpp -- console output, message boxes and the file functions of zekconv.
#include "zekconv/convio.h"
#include "zekconv/convtext.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

// Where the text and the questions go instead of the console and the boxes, while tests set them.
// lifetime: the whole run; set and cleared by Conv_SetOutputSink and Conv_SetMessageBox, emptied by
// Conv_Reset.
// threads: the main thread.
struct convio_run_s {
  // Not owned: the string must outlive its use here, until it is replaced or cleared. Null sends
  // text to the console.
  std::string* output_sink;
  // Null shows the real message box.
  conv_msgbox_f msgbox_hook;
};
static convio_run_s redirect;

// Only the pointers are dropped; text already gathered in the sink string stays there.
void Conv_Reset() { redirect = convio_run_s(); }

void Conv_PrintText(const std::string& text) {
  if (redirect.output_sink) {
    *redirect.output_sink += text;
    return;
  }
  fwrite(text.data(), 1, text.size(), stdout);
  // Flushed each time so that a line such as "loading GUI. . ." is visible while the dialog that
  // follows is open.
  fflush(stdout);
}

void Conv_Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first pass only measures. For "abc" it gives 3, the buffer gets 4 bytes for the
  // terminator, and the final resize drops that byte again.
  int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n <= 0) return;
  std::string text((size_t)n + 1, '\0');
  // The measuring pass has used up the argument list, so it must be started anew.
  va_start(args, format);
  vsnprintf(&text[0], text.size(), format, args);
  va_end(args);
  text.resize((size_t)n);
  Conv_PrintText(text);
}

void Conv_SetOutputSink(std::string* sink) { redirect.output_sink = sink; }

int Conv_MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  if (redirect.msgbox_hook) return redirect.msgbox_hook(owner, text, caption, style);
  return MessageBoxA(owner, text, caption, style);
}

void Conv_SetMessageBox(conv_msgbox_f box) { redirect.msgbox_hook = box; }

bool Conv_FullPath(const std::string& name, std::string& full) {
  // With no buffer the call gives the size needed including the terminator; the second call gives
  // the length without it. The file itself need not exist.
  DWORD n = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return false;
  std::vector<char> buffer(n + 1);
  DWORD got = GetFullPathNameA(name.c_str(), (DWORD)buffer.size(), buffer.data(), nullptr);
  // A result as large as the buffer means the path no longer fits, for instance after the current
  // folder changed between the calls.
  if (got == 0 || got >= buffer.size()) return false;
  full.assign(buffer.data(), got);
  return true;
}

std::string Conv_Join(const std::string& folder, const std::string& name) {
  std::string path = folder;
  // Surplus separators go, but the one after a drive colon stays: "C:\maps\\" becomes "C:\maps",
  // while "C:\" keeps its meaning as the root. An empty folder yields the bare name.
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') && path[path.size() - 2] != ':')
    path.pop_back();
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

bool Conv_Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Conv_IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // Zero access asks for file information alone, full sharing tolerates other open handles, and
  // the backup flag is what lets a folder be opened.
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return ok;
}

bool Conv_SameFile(const std::string& a, const std::string& b) {
  std::string full_a, full_b;
  // Comparing full names also works for files that don't exist yet. The identity check below
  // catches one file reached by two names, such as hard links.
  if (Conv_FullPath(a, full_a) && Conv_FullPath(b, full_b) && Text_EqualNoCase(full_a.c_str(), full_b.c_str()))
    return true;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!FileIdentity(a, ia) || !FileIdentity(b, ib)) return false;
  // A file index is unique only within its volume, so the serial number must match as well.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool Conv_ReadFile(const std::string& path, std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Cleared only once the file is open, so a failed open leaves the caller's string alone; a read
  // error later leaves the part read so far.
  bytes.clear();
  char chunk[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return ok;
}

static bool WriteAll(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    // Parts of at most 1 MiB keep the count within a DWORD: 2.5 MiB goes out as 1, 1 and 0.5.
    DWORD part = (DWORD)std::min<size_t>(bytes.size() - done, 1 << 20), wrote = 0;
    ok = WriteFile(file, bytes.data() + done, part, &wrote, nullptr) && wrote == part;
    done += wrote;
  }
  // CloseHandle stands first so that the handle is closed after a failed write too.
  ok = CloseHandle(file) && ok;
  return ok;
}

// Beside the target, hence normally on the same volume, where the final move needs no copying.
static std::string TemporaryName(const std::string& path) { return path + ".zekconv~"; }

static bool PutInPlace(const std::string& temporary, const std::string& path) {
  if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

// The bytes go to the temporary file first, so an existing file keeps its content until the new
// one is complete.
bool Conv_WriteFile(const std::string& path, const std::string& bytes) {
  std::string temporary = TemporaryName(path);
  if (!WriteAll(temporary, bytes)) {
    DeleteFileA(temporary.c_str());
    return false;
  }
  return PutInPlace(temporary, path);
}

bool Conv_MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (Conv_IsFolder(path)) return true;
  size_t cut = path.find_last_of("\\/");
  // Parents are made first: "C:\a\b" asks for "C:\a", whose own parent "C:" ends the recursion.
  if (cut != std::string::npos && cut > 0) {
    std::string parent = path.substr(0, cut);
    if (!parent.empty() && parent.back() != ':' && !Conv_MakeFolders(parent)) return false;
  }
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  // Creation also fails when the folder already exists, for instance made meanwhile or named with
  // a trailing separator; that counts as success.
  return Conv_IsFolder(path);
}

bool Conv_CopyNew(const std::string& from, const std::string& to) {
  // TRUE makes the copy fail when the target exists, so nothing is overwritten.
  return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;
}

std::string Conv_ReadProfileSection(const std::string& file, const char* section) {
  // The function cuts a section that does not fit and gives the buffer size less two.
  std::vector<char> buffer(4096);
  for (;;) {
    DWORD got = GetPrivateProfileSectionA(section, buffer.data(), (DWORD)buffer.size(), file.c_str());
    // With 4096 bytes a result of 4094 means a possible cut, so the call is repeated with 8192.
    // The explicit length keeps the nulls that separate the entries.
    if (got < buffer.size() - 2) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);
  }
}

bool Conv_WriteProfileSection(const std::string& file, const char* section,
                              const std::string& entries) {
  std::string list = entries;
  // Together with the terminator of c_str() this gives the double null that must end the list.
  list.push_back('\0');
  return WritePrivateProfileSectionA(section, list.c_str(), file.c_str()) != 0;
}
