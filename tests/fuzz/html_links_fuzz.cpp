// Tag attributes, link resolution and the picture names of a saved page. The input is
// cut at 0xFF into the tag text, the link and the page URL.
#include "foundation/html/HtmlAttributeList.h"
#include "foundation/html/LinkResolver.h"
#include "foundation/html/PictureNameMap.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 3);

  CHtmlAttributeList attributes;
  attributes.Parse(parts[0]);
  std::string value;
  for (const char* name : {"src", "href", "alt", "content", ""}) attributes.GetValue(name, value);
  for (int i = 0; i < attributes.GetCount(); ++i) attributes.GetValue(attributes.GetName(i), value);

  CLinkResolver resolver;
  std::string absolute;
  resolver.Resolve(parts[1], parts[2], absolute);
  resolver.Resolve(parts[1], "http://127.0.0.1:8400/a/b/c.htm", absolute);
  std::string segments[CLinkResolver::kMaxSegments];
  int count = 0;
  resolver.SplitUrl(parts[2], segments, count);
  if (count < 0 || count > CLinkResolver::kMaxSegments) __builtin_trap();

  CPictureNameMap pictures;
  std::string local;
  for (const std::string& url : parts) pictures.GetLocalName(url, local);
  pictures.GetLocalName(parts[1], local);
  return 0;
}
