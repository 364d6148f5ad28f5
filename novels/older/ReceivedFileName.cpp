#include "novels/older/ReceivedFileName.h"

#include "foundation/text/TextUtils.h"

std::string SafeLeafName(const std::string& pathOrUrl) {
  // GetFileNameFromPath cuts at '\' and '/' outside double-byte characters; ':' is never
  // a trail byte.
  const std::string name = GetFileNameFromPath(pathOrUrl);
  if (name.empty() || name == "." || name == ".." || name.find(':') != std::string::npos) return "";
  return name;
}
