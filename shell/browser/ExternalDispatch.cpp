/*
 * Holds the window.external property name and answer, by default taken from the settings.
 * GetIDsOfNames maps a name to an id, and Invoke turns that id into the answer.
 */
#include "shell/browser/ExternalDispatch.h"

#include "foundation/config/AppSettings.h"

#include <utility>

CExternalDispatch::CExternalDispatch()
    : CExternalDispatch(AppSettings::Get("[EXTERNAL_NAME]"), AppSettings::Get("[EXTERNAL_ANSWER]")) {}

CExternalDispatch::CExternalDispatch(std::string propertyName, std::string answer)
    : m_name(std::move(propertyName)), m_answer(std::move(answer)) {}

int CExternalDispatch::GetIDsOfNames(const std::string& name) const {
  // With "ab" set, "abc" gives kPropertyId and "a" gives kUnknownId.
  if (m_name.size() < 2 || name.size() < 2) return kUnknownId;
  return name.compare(0, 2, m_name, 0, 2) == 0 ? kPropertyId : kUnknownId;
}

std::optional<std::string> CExternalDispatch::Invoke(int dispId, bool propertyGet) const {
  if (dispId == kPropertyId && propertyGet) return m_answer;
  return std::nullopt;
}
