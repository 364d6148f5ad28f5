#pragma once
// "查看下载结果" of the older download dialogs: a single file opens in the article chooser,
// a folder of page or chapter files in the file manager; anything else is "未找到下载的文件".
#include <string>

class QWidget;

void ViewDownloadResult(QWidget* owner, const std::string& path);
