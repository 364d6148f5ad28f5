#pragma once
// What page script reaches as window.external: one property, whose name and answer are
// settings ("[EXTERNAL_NAME]", "[EXTERNAL_ANSWER]"). Every name that begins with the
// first two characters of that property name (letter case counts) answers the fixed
// word; any other name is unknown. The engine side is a script built from this object
// (CCustomControlSite::ExternalScript); the lookup itself lives here so it can be tested
// without a browser.
#include <optional>
#include <string>

class CExternalDispatch {
 public:
  static constexpr int kPropertyId = 12345;
  static constexpr int kUnknownId = -1;

  // From the settings.
  CExternalDispatch();
  CExternalDispatch(std::string propertyName, std::string answer);

  int GetIDsOfNames(const std::string& name) const;
  // The answer for a property get of kPropertyId; nothing for anything else.
  std::optional<std::string> Invoke(int dispId, bool propertyGet) const;

  const std::string& PropertyName() const { return m_name; }
  const std::string& Answer() const { return m_answer; }

 private:
  std::string m_name;
  std::string m_answer;
};
