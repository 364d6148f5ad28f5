#pragma once
// The reading share: while a local book is read, a worker reports its name, digest, size
// and sharer to the reading-share service with a form POST, and starts the sibling network
// reader folivonet.exe of the program folder when the service answers that it wants the
// file. Nothing here touches a window; every text is GBK.
#include <memory>
#include <string>

struct ShareJob {
  std::string url;            // [READ_BOOK_SI_URL]
  std::string serverAddress;  // [READ_BOOK_SI_SERVER_IP], handed to folivonet.exe
  std::string serverPort;     // [READ_BOOK_SI_SERVER_PORT], likewise
  int minCount = 0;           // [READ_BOOK_MIN]
  int maxCount = 0;           // [READ_BOOK_MAX]
  std::string title;
  std::string sharer;
  std::string path;
  std::string text;           // the file's text as read; empty: the worker reads the file
};

// '*' -> "*star*", then ' ' -> "*nbsp*", '|' -> "*vline*", '_' -> "*dline*", character by
// character (the trail byte of a double-byte character is never taken for '|' or '_').
void EscapeShareField(std::string& text);
// The text reduced to ASCII letters, digits and double-byte characters (a byte of 0x80 or
// above with the byte after it; a lead byte that ends the text counts alone).
std::string CountedShareText(const std::string& text);
// The form body and folivonet.exe's parameter line of a job whose fields were escaped.
std::string ShareFormBody(const ShareJob& job, const std::string& digest);
std::string ShareParameterLine(const ShareJob& job, const std::string& digest);

// The worker: 0 done (or stopped by an error, a file that can no longer be read among
// them), 1 not reported (count out of range, digest already reported in this run).
int ReadingShareThread(std::unique_ptr<ShareJob> job);

class CReadingShare {
 public:
  // A job from the keys of data\main.htm and the book, or none when the service is not set
  // (no http URL, no server address or port).
  static std::unique_ptr<ShareJob> MakeJob(const std::string& title, const std::string& sharer,
                                           const std::string& path, std::string text);
  // Runs ReadingShareThread on a worker thread of its own, owned here until it has ended.
  static void Start(std::unique_ptr<ShareJob> job);
  // Waits for every running share worker; exit runs it before the digest list goes.
  static void WaitForWorkers();
  // Searches the digests reported in this run and adds the digest when it is new, under
  // the one lock of the list; true when it was new.
  static bool TakeNewDigest(const std::string& digest);
};
