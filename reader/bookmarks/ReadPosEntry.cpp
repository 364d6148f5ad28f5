/*
 * Converts one reading-position entry to and from a TAB-separated line: Format writes the offset,
 * the stored seconds as local date and time, and the key; Parse reads them back, turning the date
 * into seconds through mktime.
 */
#include "reader/bookmarks/ReadPosEntry.h"

#include "foundation/config/ConfigTemplate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Local date and time to seconds since 1970, within what 32 bits hold; 0 otherwise.
int32_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second) {
  // Years outside 1970 to 2037 give 0 before mktime is asked, the whole of 2038 included.
  if (year < 1970 || year > 2037) return 0;
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;  // the system decides whether daylight saving applies
  time_t seconds = mktime(&t);
  if (seconds == static_cast<time_t>(-1) || seconds < 0 || seconds > INT32_MAX) return 0;
  return static_cast<int32_t>(seconds);
}

}  // namespace

void CReadPosEntry::Format(std::string& line) const {
  time_t seconds = m_time;
  struct tm t = {};
  localtime_r(&seconds, &t);
  char head[96];
  snprintf(head, sizeof head, "%d\t%04d-%02d-%02d %02d:%02d:%02d\t", m_nOffset, t.tm_year + 1900, t.tm_mon + 1,
           t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  line = head + m_strKey + "\t\r\n";
}

int CReadPosEntry::Parse(const std::string& line) {
  CFieldSplitter fields;
  if (fields.Split(line, '\t') < 3) return 1;
  m_nOffset = atoi(fields.m_fields[0].c_str());
  // Fields sscanf cannot read keep these defaults; a date it cannot read at all keeps year 1900,
  // which gives 0.
  int year = 1900, month = 1, day = 1, hour = 1, minute = 1, second = 1;
  sscanf(fields.m_fields[1].c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  m_time = LocalTimeToSeconds(year, month, day, hour, minute, second);
  m_strKey = fields.m_fields[2];
  return 0;
}
