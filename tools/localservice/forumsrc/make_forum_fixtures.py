#!/usr/bin/env python3
"""Writes the forum fixtures of the local service: a three-page thread on forum A
(127.0.0.31, served as UTF-8) and on forum B (127.0.0.32, served as GBK), each with posts
of the thread starter and of other readers, and a forum A thread whose page jumper claims
99,999,999 pages. Run from anywhere; the pages land under tools/localservice/www/."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
WWW = os.path.join(os.path.dirname(HERE), "www")


def write(address, path, text, charset):
    full = os.path.join(WWW, address, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode(charset))


# ---- forum A ----------------------------------------------------------------------------

A_HOST = "青灯客"

A_PAGES = [
    # (posts of the page: (author, time, paragraphs, host marker kind))
    [
        (A_HOST, "2024-03-01 20:11", ["　　雾港的灯塔每晚亮起三次，第一次是给渔船，第二次是给归人。",
                                      "　　林知夏收到那封信的时候，海雾正漫过码头的石阶。"], "name"),
        ("路过的猫", "2024-03-01 20:40", ["沙发！楼主加油更新。"], ""),
        (A_HOST, "2024-03-02 09:05", ["　　信封上没有邮戳，只写着&ldquo;灯塔守夜人收&rdquo;。",
                                      "　　她翻过信纸，背面画着一条通往旧城的小路&hellip;"], "name"),
    ],
    [
        ("听雨", "2024-03-03 11:20", ["这个开头好有味道，收藏了。"], ""),
        (A_HOST, "2024-03-03 21:30", ["　　旧城的钟楼停在七点一刻，像是有人故意让时间歇一歇。",
                                      "　　她在钟楼下找到第二封信，字迹和第一封一模一样。"], "strong"),
    ],
    [
        (A_HOST, "2024-03-05 22:00", ["　　第三封信藏在灯塔的螺旋梯里。",
                                      "　　“原来守夜人一直是你。”林知夏对着海雾轻声说。"], "icon"),
        ("路过的猫", "2024-03-05 22:15", ["完结撒花！"], ""),
    ],
]


def a_post(author, time, paragraphs, marker):
    info = '<span>作者：<a href="/u/{0}">{0}</a></span> <span>时间：{1}</span>'.format(author, time)
    icon = ""
    if marker == "strong":
        # The starter posting under a nickname: only the host badge marks the post.
        info = '<strong class="host">楼主</strong> <span>时间：{0}</span>'.format(time)
    elif marker == "icon":
        info = '<span>作者：守夜人</span> <span>时间：{0}</span>'.format(time)
        icon = '\n  <!-- <div class="host-ico">楼主</div> -->'
    body = "<br>\n".join(paragraphs)
    return ('<div class="atl-item">{icon}\n'
            '  <div class="atl-head"><div class="atl-info">{info}</div></div>\n'
            '  <div class="atl-content"><div class="bbs-content clearfix">\n{body}\n  </div></div>\n'
            '  <div class="atl-con-ft clearfix"><a href="#">回复</a></div>\n'
            '</div>\n').format(icon=icon, info=info, body=body)


def a_page(number, posts, pages=3, thread=1001):
    jumper = ('<form action="#" onsubmit="return goPage(this,{0})">跳转到 <input name="p"> 页</form>'
              .format(pages))
    links = " ".join('<a href="/post-novel-{0}-{1}.shtml">{1}</a>'.format(thread, i)
                     for i in range(1, min(pages, 3) + 1))
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8">\n'
            '<title>雾港来信_连载小说_论坛A</title>\n'
            '<meta name="author" content="{host}">\n</head><body>\n'
            '<div class="atl-pages">{links} {jumper}</div>\n'
            '<div class="atl-main">\n{posts}</div>\n'
            '<div class="atl-pages">第{n}页</div>\n</body></html>\n').format(
                host=A_HOST, links=links, jumper=jumper, n=number,
                posts="".join(a_post(*p) for p in posts))


for i, posts in enumerate(A_PAGES, 1):
    write("127.0.0.31", "post-novel-1001-%d.shtml" % i, a_page(i, posts), "utf-8")
write("127.0.0.31", "post-novel-1002-1.shtml", a_page(1, A_PAGES[0], pages=99999999, thread=1002), "utf-8")

# ---- forum B ----------------------------------------------------------------------------

B_HOST = "墨川"

B_PAGES = [
    (["　　星夜里，老书店的门总是虚掩着。", "　　陈默推门进去，柜台上放着一本没有书名的书。"],
     [(True, ["　　他翻开第一页，纸上只有一行字：&lt;别回头&gt;。"]),
      (False, ["好看，坐等更新"])]),
    (["　　第二天，书店不见了，原处是一片空地。"],
     [(False, ["楼主是不是鸽了？"]),
      (True, ["　　没鸽，今晚继续。", "　　陈默在空地上捡到一枚铜书签。"])]),
    (["　　书签背面刻着书店的地址，和一个日期：明天。"],
     [(True, ["　　（全文完）"])]),
]


def b_reply(host, paragraphs):
    badge = '<i><b class="ico_klz">楼主</b></i> ' + B_HOST if host else "读者丙"
    body = "".join("<p>%s</p>" % p for p in paragraphs)
    return ('<li><div class="rinfo">{0}</div>\n'
            '<div class="inner">{1}</div></li>\n').format(badge, body)


def b_page(number, first, replies, last=2):
    pages = ('<div class="pages"><a href="/thread/{0}/2024.shtml">下一页</a> '
             '<a href="/thread/{1}/2024.shtml">尾页</a></div>').format(min(number + 1, last), last)
    return ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=gbk">\n'
            # 開 is 0xE9 0x5F in GBK: its trail byte looks like the '_' that ends the title.
            '<title>星夜開卷_原创文学_论坛B</title>\n'
            "<meta name=\"author\" content=\"<a href='/u/77'>{host}</a>\">\n"
            '</head><body>\n{pages}\n'
            '<div class="tznrP" id="body">{first}</div><div class="adarea_top"></div>\n'
            '<ul class="replies">\n{replies}</ul>\n{pages}\n</body></html>\n').format(
                host=B_HOST, pages=pages, first="".join("<p>%s</p>" % p for p in first),
                replies="".join(b_reply(*r) for r in replies))


for i, (first, replies) in enumerate(B_PAGES):
    write("127.0.0.32", "thread/%d/2024.shtml" % i, b_page(i, first, replies), "gbk")
