/*
 * Holds favourites as an ordered vector of rows, each of kind Recommended or User. Recommended
 * rows come from a marked list in a config template and user rows from a line file; both use the
 * same "description*url*" line form. Only user rows can be edited or deleted, and only they are
 * written back by SaveUserFavorites.
 */
#include "shell/favorites/FavoritesModel.h"

#include "foundation/config/ConfigTemplate.h"
#include "platform/Fs.h"

bool CFavoritesModel::ParseEntryLine(const std::string& line, std::string& description, std::string& url) {
  const size_t first = line.find('*');
  if (first == std::string::npos) return false;
  const size_t second = line.find('*', first + 1);
  if (second == std::string::npos) return false;
  description = line.substr(0, first);
  url = line.substr(first + 1, second - first - 1);
  return true;
}

std::string CFavoritesModel::UserFileText() const {
  std::string text;
  for (const Row& row : m_rows) {
    if (row.kind != Kind::User) continue;
    text += row.description;
    text += '*';
    text += row.url;
    // Every row, the last included, ends with "*\r\n", the form ParseEntryLine reads back.
    text += "*\r\n";
  }
  return text;
}

int CFavoritesModel::LoadRecommended(const std::string& configPath) {
  CConfigTemplate config;
  config.Load(configPath);
  // Preallocated because GetList fills at most kMaxRecommended entries into this array.
  std::vector<std::string> lines(kMaxRecommended);
  const int count = config.GetList("[TJ_BEGIN]", "[TJ_END]", lines.data(), kMaxRecommended);
  int added = 0;
  for (int i = 0; i < count; ++i) {
    Row row;
    row.kind = Kind::Recommended;
    // Lines with fewer than two '*' are skipped, so added can be smaller than count.
    if (!ParseEntryLine(lines[static_cast<size_t>(i)], row.description, row.url)) continue;
    m_rows.push_back(std::move(row));
    ++added;
  }
  return added;
}

int CFavoritesModel::LoadUserFavorites(const std::string& path) {
  CTextLineReader reader;
  // A nonzero result from LoadFile means the file could not be read; nothing is appended and 0 is
  // returned.
  if (reader.LoadFile(path, "") != 0) return 0;
  int added = 0;
  std::string line;
  while (reader.ReadLine(line) == 0) {
    // Row's default kind is User, so every line of this file becomes a user row.
    Row row;
    if (!ParseEntryLine(line, row.description, row.url)) continue;
    m_rows.push_back(std::move(row));
    ++added;
  }
  return added;
}

bool CFavoritesModel::SaveUserFavorites(const std::string& path) const {
  // Written beside the file and renamed into place, so a failed write keeps the old list.
  return platform::fs::WriteFileAtomic(path, UserFileText());
}

CFavoritesModel::RowCheck CFavoritesModel::CheckUserRow(int row) const {
  if (row < 0 || row >= Count()) return RowCheck::NoRow;
  return At(row).kind == Kind::User ? RowCheck::Ok : RowCheck::NotUser;
}

int CFavoritesModel::Add(const std::string& description, const std::string& url) {
  m_rows.push_back(Row{Kind::User, description, url});
  return Count() - 1;
}

bool CFavoritesModel::Edit(int row, const std::string& description, const std::string& url) {
  // Out-of-range and recommended rows are refused with false and left unchanged; Delete checks the
  // same way.
  if (CheckUserRow(row) != RowCheck::Ok) return false;
  Row& r = m_rows[static_cast<size_t>(row)];
  r.description = description;
  r.url = url;
  return true;
}

bool CFavoritesModel::Delete(int row) {
  if (CheckUserRow(row) != RowCheck::Ok) return false;
  m_rows.erase(m_rows.begin() + row);
  return true;
}
