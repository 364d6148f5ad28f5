/*
 * Turns a book name argument into a path and a display name, then reads the file whole and checks
 * that it is text. Resolve must run before Load, which reads the path Resolve set. Load fills the
 * text only on success, cut at the first NUL.
 */
#include "shell/page/LocalBook.h"

#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cstring>

const char CLocalBook::kPathPrefix[] = "//FilePath//";

namespace {

// How far into a file the binary test looks.
constexpr size_t kBinaryProbeBytes = 8000;

size_t FindLastDot(const std::string& text) {
  size_t found = std::string::npos;
  // Advances by GbkCharLength, so only bytes at character starts are compared with '.'. The last
  // such dot wins.
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text, i))
    if (text[i] == '.') found = i;
  return found;
}

}  // namespace

bool CLocalBook::Resolve(const std::string& nameArgument) {
  if (nameArgument.empty()) return false;
  const size_t prefix = std::strlen(kPathPrefix);
  if (nameArgument.compare(0, prefix, kPathPrefix) != 0) {
    m_path = GetAppFolder() + "book\\" + nameArgument + ".txt";
    m_name = nameArgument;
  } else {
    m_path = nameArgument.substr(prefix);
    m_name = NameFromPath(m_path);
  }
  return true;
}

std::string CLocalBook::NameFromPath(const std::string& path) {
  std::string name = GetFileNameFromPath(path);
  size_t dot = FindLastDot(name);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool CLocalBook::LooksBinary(const std::string& bytes) {
  const size_t probe = std::min(bytes.size(), kBinaryProbeBytes);
  const size_t nul = bytes.find('\0');
  // No NUL inside the probe means text. For example, a 100-byte file with a NUL at 60 gives probe
  // 100 and nul 60, so it is checked further.
  if (nul >= probe) return false;
  // Everything after the first NUL of the probe being NUL as well is padding.
  const size_t after = bytes.find_first_not_of('\0', nul);
  // A non-NUL byte after that NUL, still inside the probe, makes the file binary. NULs running to
  // the end or past the probe do not.
  return after != std::string::npos && after < probe;
}

CLocalBook::LoadResult CLocalBook::Load(int64_t maxBytes) {
  m_text.clear();
  std::string bytes;
  switch (platform::fs::ReadRegularFile(m_path, bytes, maxBytes)) {
    case platform::fs::ReadRegularResult::kRead:
      break;
    case platform::fs::ReadRegularResult::kNotRegular:
      return kNotRegular;
    case platform::fs::ReadRegularResult::kTooLarge:
      return kTooLarge;
    default:
      return kCannotOpen;
  }
  if (LooksBinary(bytes)) return kBinary;
  const size_t nul = bytes.find('\0');
  // The text is cut at the first NUL, dropping padding and anything after it.
  if (nul != std::string::npos) bytes.resize(nul);
  // A zero-byte file, or one that starts with NUL, counts as empty.
  if (bytes.empty()) return kEmpty;
  m_text = std::move(bytes);
  return kLoaded;
}
