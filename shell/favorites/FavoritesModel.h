#pragma once
// The rows of the favourites dialog without its widgets: the service's recommendations
// (read only) followed by the user's own favourites, and the file that keeps the latter.
// Texts are GBK.
#include <string>
#include <vector>

class CFavoritesModel {
 public:
  enum class Kind { Recommended, User };
  struct Row {
    Kind kind = Kind::User;
    std::string description;
    std::string url;
  };
  // What an action on a row may do.
  enum class RowCheck { Ok, NoRow, NotUser };

  static constexpr int kMaxRecommended = 100;

  // An entry line: description '*' URL '*' [ignored]. False when it holds fewer than two '*'.
  static bool ParseEntryLine(const std::string& line, std::string& description, std::string& url);
  // The file's bytes for the user rows, in order: "%s*%s*\r\n" each.
  std::string UserFileText() const;

  // Appends the usable lines of the [TJ_BEGIN]..[TJ_END] list (at most 100 lines read);
  // answers how many rows were appended.
  int LoadRecommended(const std::string& configPath);
  // Appends every usable line of the user's file; a missing file adds nothing.
  int LoadUserFavorites(const std::string& path);
  // Rewrites the user's file whole; false when it could not be written.
  bool SaveUserFavorites(const std::string& path) const;

  RowCheck CheckUserRow(int row) const;
  // Appends a user row; answers its index.
  int Add(const std::string& description, const std::string& url);
  bool Edit(int row, const std::string& description, const std::string& url);
  bool Delete(int row);

  int Count() const { return static_cast<int>(m_rows.size()); }
  const Row& At(int row) const { return m_rows.at(static_cast<size_t>(row)); }
  const std::vector<Row>& Rows() const { return m_rows; }

 private:
  std::vector<Row> m_rows;
};
