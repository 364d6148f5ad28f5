// The bracketed-key text reader (data\main.htm, the update page, server replies) and the
// two field splitters. The input's first line names the key and the list markers looked up.
#include "foundation/config/ConfigTemplate.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  const std::vector<std::string> keys = fuzz::Parts(input.substr(0, input.find('\n')), 3);

  CTextLineReader reader;
  reader.SetText(input);
  std::string line;
  while (reader.ReadLine(line) == 0) {
  }
  reader.GetLineCount();

  CConfigTemplate config;
  config.m_reader.SetText(input);
  config.GetValue(keys[0]);
  std::vector<std::string> list(50);
  config.GetList(keys[1], keys[2], list.data(), static_cast<int>(list.size()));

  for (char separator : {'*', '#', ',', '\t'}) {
    CStringSplitter strings;
    strings.Split(input, separator, 1);
    strings.Split(input, separator, 0);
    CFieldSplitter fields;
    fields.Split(input, separator);
    fields.SplitSkipEmpty(input, separator);
  }
  return 0;
}
