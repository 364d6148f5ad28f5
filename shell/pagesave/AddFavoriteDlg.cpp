/*
 * Builds the fixed-size "收藏本页" dialog, whose two buttons record the chosen favourites store in
 * m_choice and then close it as accepted.
 */
#include "shell/pagesave/AddFavoriteDlg.h"
#include "platform/ui/DialogUnits.h"

#include "res/PageToolIds.h"

#include <QPushButton>

namespace {
using platform::Du;
}  // namespace

// Sizes and positions are given in dialog units through Du, and object names carry the numeric
// resource ids.
CAddFavoriteDlg::CAddFavoriteDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("收藏本页"));
  setFixedSize(Du(0, 0, 181, 89).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  auto* local = new QPushButton(QString::fromUtf8("收藏到本地收藏夹"), this);
  local->setObjectName(QString::number(pagetoolid::IDC_LOCAL_FAVORITE));
  local->setGeometry(Du(40, 15, 97, 20));
  connect(local, &QPushButton::clicked, this, &CAddFavoriteDlg::OnButtonLocal);
  auto* net = new QPushButton(QString::fromUtf8("收藏到网络收藏夹"), this);
  net->setObjectName(QString::number(pagetoolid::IDC_NET_FAVORITE));
  net->setGeometry(Du(40, 45, 97, 20));
  connect(net, &QPushButton::clicked, this, &CAddFavoriteDlg::OnButtonNet);
}

void CAddFavoriteDlg::OnButtonLocal() {
  // The choice is set before accept(), so the caller can read m_choice once exec() returns.
  m_choice = 1;
  accept();
}

void CAddFavoriteDlg::OnButtonNet() {
  m_choice = 2;
  accept();
}
