// The online bookstore's replies (every operation), their result lines and records, the
// packed-article references, the article trailer, and the record stores filled from a
// reply.
#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookArticleTrailer.h"
#include "bookstore/protocol/NetBookClassRecord.h"
#include "bookstore/protocol/NetBookOperInfo.h"
#include "bookstore/protocol/NetBookReply.h"
#include "bookstore/protocol/NetBookZipRef.h"
#include "bookstore/stores/NetBookArticleList.h"
#include "bookstore/stores/NetBookClassList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);

  // Every operation code plus 0 goes through Parse with the same input.
  for (int oper : std::initializer_list<int>{kNetBookRegister, kNetBookLogin, kNetBookAddClass, kNetBookEditClass, kNetBookDeleteClass,
                   kNetBookAddArticle, kNetBookEditArticle, kNetBookDeleteArticle, kNetBookPublicData, 0}) {
    NetBookReply reply;
    reply.Parse(oper, input);
    reply.Message();
    reply.Code();
    // The loop runs from -1 to FieldCount, one past the valid range on each side, so Field also
    // gets indexes out of range.
    for (int i = -1; i <= reply.m_line.FieldCount(); ++i) reply.Field(i);
    reply.m_line.JoinFields(0, reply.m_line.FieldCount());

    CNetBookClassList classes;
    // When no classes were parsed, the count is 0 and data() of the empty vector is passed.
    classes.SetAll(static_cast<int>(reply.m_classes.size()), reply.m_classes.data());
    for (int i = 0; i < classes.m_count; ++i) classes.GetClassIdAt(i);
    CNetBookArticleList articles;
    articles.SetAll(static_cast<int>(reply.m_articles.size()), reply.m_articles.data());
    // System articles are appended after the ordinary ones.
    articles.Append(static_cast<int>(reply.m_sysArticles.size()), reply.m_sysArticles.data());
    for (const std::string& line : reply.m_articles) {
      NetBookArticleRecord record(line);
      if (!record.IsValid()) continue;
      articles.GetIfInClass(0, record.ClassId());
      NetBookZipRef ref;
      // ArchiveUrl is only called after Parse returned 0.
      if (record.IsPacked() && ref.Parse(record.ContentRef()) == 0) ref.ArchiveUrl();
    }
    for (const std::string& line : reply.m_classes) NetBookClassRecord record(line);
  }

  NetBookZipRef ref;
  // The whole input is also read as a packed-article reference and as an article with a trailer.
  if (ref.Parse(input) == 0) ref.ArchiveUrl();
  NetBookArticleTrailer::FindLastMarker(input);
  NetBookArticleTrailer::GetArticleBody(input);
  NetBookArticleTrailer::GetArticleSourceUrl(input);
  std::string digest;
  NetBookArticleTrailer::GetExpectedDigest(input, digest);
  NetBookArticleTrailer::Check(input);
  return 0;
}
