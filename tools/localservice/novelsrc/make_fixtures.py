#!/usr/bin/env python3
"""Writes the novel-site fixtures of the local service from one short sample novel.

Each site (A..J, F1, F2) gets a chapter-list page and chapter pages in its own markup and
charset; the pages are written in the site's encoding under www/<address>/. The golden
texts that the extraction tests compare with go to tests/novels/golden/ (GBK).
"@PORT@" in a page stands for the service's port (filled in by routes/NovelRoutes.cpp).

Run from anywhere: python3 tools/localservice/novelsrc/make_fixtures.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
WWW = os.path.join(ROOT, "tools", "localservice", "www")
GOLDEN = os.path.join(ROOT, "tests", "novels", "golden")

NAME = "星河旅人"
IDEO = "\u3000"

CHAPTERS = [
    ("第一章 启程", [
        "林远把最后一箱星图搬上飞船的时候，港口的灯已经一盏一盏熄灭了。",
        IDEO * 2 + "他站在舷梯上回头看了一眼，城市像一块慢慢冷却的炭火，在夜色里发出暗红的光。",
        "“走吧，”驾驶舱里传来老周的声音，“再不走，潮汐窗口就要关了……”",
        "林远没有回答，只是把手按在冰凉的舱门上，轻轻推了一下。门后是他住了二十年的房间，墙上还贴着母亲画的星座图。",
        "飞船离港的时候没有声音，只有脚下的甲板微微一颤，像是有人在很远的地方叹了一口气。",
        "港口的广播还在重复着最后一班航船的编号，可是已经没有人去听了。风从空荡荡的站台上吹过，卷起几张旧船票，又轻轻放下。",
    ]),
    ("第二章 雨夜", [
        "第二天夜里下起了雨。雨不是从天上落下来的，而是从飞船外壳的缝隙里渗进来，沿着管道一路滴到货舱。",
        "老周拿着扳手钻进检修口，嘴里念叨着：“这船比我还老，能飞到哪里算哪里。”",
        "林远坐在货箱上数雨滴，数到第三百下的时候，他听见远处传来一阵低沉的鸣响。",
    ]),
    ("第三章 灯塔", [
        "那是一座灯塔。它孤零零地漂在小行星带的边缘，塔顶的光每隔七秒转过一圈。",
        "灯塔的守夜人是个年轻姑娘，她说自己已经三年没有见过活人了，每天只和一台旧收音机说话。",
        "“你们要去哪里？”她问。",
        "“去远方。”林远说。",
        "姑娘笑了，把一盏小小的信号灯塞进他手里：“那就带上它，到了远方，记得替我看一眼。”",
    ]),
    ("第四章 归途", [
        "归途比来时更漫长。",
        "老周说，回家的路总是这样。",
    ]),
    ("第五章 远方", [
        "很多年以后，林远已经记不清那座灯塔的样子。",
        "他只记得那道光，每隔七秒，准时地照亮他的舷窗。",
        "那是他见过的，最远的地方。",
    ]),
]

# Site E serves Big5 pages in traditional characters; the program maps them back.
E_CHAPTERS = [
    ("第一章 啟程", ["林遠把最後一箱星圖搬上飛船。", "港口的燈已經熄滅了。"]),
    ("第二章 雨夜", ["第二天夜裡下起了雨。"]),
    ("第三章 燈塔", ["那是一座燈塔。"]),
]

ENTITIES = [("“", "&ldquo;"), ("”", "&rdquo;"), ("……", "&hellip;&hellip;")]


def html_paragraphs(paras, entities=True):
    out = []
    for p in paras:
        if entities:
            for ch, ent in ENTITIES:
                p = p.replace(ch, ent)
        out.append(p if p.startswith(IDEO) else "&nbsp;&nbsp;&nbsp;&nbsp;" + p)
    return "<br />\r\n<br />\r\n".join(out) + "<br />\r\n"


def write(address, path, text, encoding):
    full = os.path.join(WWW, address, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    data = text.encode(encoding)
    with open(full, "wb") as f:
        f.write(data)


def head(title, decl=""):
    return ("<html>\r\n<head>\r\n" + decl + "<title>" + title + "</title>\r\n"
            "<script type=\"text/javascript\">var a = 1 < 2;</script>\r\n</head>\r\n<body>\r\n")


SCRIPT = "<script>document.write('<div id=\"ad\">ad</div>');</script>\r\n"
GBK_DECL = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\r\n"
GB2312_DECL = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
UTF8_DECL = "<meta charset=\"UTF-8\">\r\n"
BIG5_DECL = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\" />\r\n"
MYTAG = "<mytag needtuf-8=yes></mytag>\r\n"


def site_a():
    # GBK with a declaration; book 1 the sample novel, book 2 a novel with a missing and
    # a slow chapter. The list ends with an anchor that has no "</a>".
    items = "".join("<li><a href=\"%d.html\">%s</a></li>\r\n" % (i + 1, t) for i, (t, _) in enumerate(CHAPTERS))
    items += "<li><a href=\"more.html\">更多章节"
    write("127.0.0.11", "book/1/index.html", head(NAME, GBK_DECL) + "<ul>\r\n" + items + "\r\n</ul></body></html>", "gbk")
    for i, (t, paras) in enumerate(CHAPTERS):
        page = (head(t, GBK_DECL) + "<h1>" + t + "</h1>\r\n" + SCRIPT +
                "<div id=\"htmlContent\" class=\"contentbox\">" + html_paragraphs(paras) +
                "<div class=\"footer\">上一章 | 下一章</div></body></html>")
        write("127.0.0.11", "book/1/%d.html" % (i + 1), page, "gbk")
    two = [("第一章 启程", "1.html"), ("第二章 雨夜", "missing.html"), ("第三章 灯塔", "3.html"),
           ("第四章 归途", "slow.html"), ("第五章 远方", "5.html")]
    items = "".join("<li><a href=\"%s\">%s</a></li>\r\n" % (u, t) for t, u in two)
    write("127.0.0.11", "book/2/index.html", head("残卷", GBK_DECL) + "<ul>\r\n" + items + "</ul></body></html>", "gbk")
    for n in (1, 3, 5):
        t, paras = CHAPTERS[n - 1]
        page = (head(t, GBK_DECL) + "<div id=\"htmlContent\" class=\"contentbox\">" +
                html_paragraphs(paras) + "<div class=\"footer\"></div></body></html>")
        write("127.0.0.11", "book/2/%d.html" % n, page, "gbk")


B_NUMBERS = [678, 9, 1000, 10, 102]  # order on the list page; the adapter sorts them


def site_b():
    # GBK without a declaration; links sorted by their number.
    # chapter k gets the k-th smallest number
    number_of = {ch: sorted(B_NUMBERS)[k] for k, ch in enumerate(range(5))}
    items = ""
    for n in B_NUMBERS:
        k = sorted(B_NUMBERS).index(n)
        items += "<dd><a href=\"/12_345/%d.html\" title=\"%s\">%s</a></dd>\r\n" % (n, CHAPTERS[k][0], CHAPTERS[k][0])
    write("127.0.0.12", "12_345/index.html",
          head(NAME) + "<div id=\"list\"><dl>\r\n" + items + "</dl></div></body></html>", "gbk")
    for k, (t, paras) in enumerate(CHAPTERS):
        body = "<br /><br />".join(("&nbsp;&nbsp;&nbsp;&nbsp;" + p) if not p.startswith(IDEO) else p for p in paras)
        page = (head(t) + "<!--go--><div><center>手机同步阅读请访问 m.example</center></div>" + body +
                "<br /><br />&nbsp;&nbsp;&nbsp;&nbsp;520小说提供无弹窗全文字在线阅读<!--over--></body></html>")
        write("127.0.0.12", "12_345/%d.html" % number_of[k], page, "gbk")


def site_c():
    # GBK without a declaration; unquoted links.
    items = "".join("<tr><td class=mystd><a href=7/%d.htm>%s</a></td></tr>\r\n" % (i + 1, t) for i, (t, _) in enumerate(CHAPTERS))
    write("127.0.0.13", "c/list.htm", head(NAME) + "<table>\r\n" + items + "</table></body></html>", "gbk")
    for i, (t, paras) in enumerate(CHAPTERS):
        page = head(t) + "<!--contentbegin-->\r\n" + html_paragraphs(paras) + "<!--contentend--></body></html>"
        write("127.0.0.13", "c/7/%d.htm" % (i + 1), page, "gbk")


D_NUMBERS = [1, 2, 3, 10, 5]  # file numbers on the list page, in page order


def site_d():
    # UTF-8, declared. Rows are placed by the number of their file.
    order = sorted(D_NUMBERS)
    items = ""
    for n in D_NUMBERS:
        k = order.index(n)
        items += "<li><a href=\"%d.html\">%s</a></li>\r\n" % (n, CHAPTERS[k][0])
    write("127.0.0.14", "b/88/index.html",
          head(NAME, UTF8_DECL) + "<ul>\r\n<li><a href=\"/\">首页</a></li>\r\n<!--列表内容开始-->\r\n" + items +
          "<!--列表内容结束-->\r\n</ul></body></html>", "utf-8")
    for k, (t, paras) in enumerate(CHAPTERS):
        page = (head(t, UTF8_DECL) + SCRIPT + "<div id=\"adright\"></div>" + html_paragraphs(paras) +
                "</div></body></html>")
        write("127.0.0.14", "b/88/%d.html" % order[k], page, "utf-8")


def site_e():
    # Big5, declared, traditional characters.
    items = "".join("<li><a href=\"/html/3/%d.html\">%s</a></li>\r\n" % (i + 1, t) for i, (t, _) in enumerate(E_CHAPTERS))
    write("127.0.0.15", "html/3/index.html",
          head("星河旅人", BIG5_DECL) + "<li><a href=\"/top.html\">排行</a></li>\r\n<div class=\"t\">最新章節列表</div>\r\n<ul>" +
          items + "</ul>\r\n<div class=\"foot\"></div>\r\n<li><a href=\"/x.html\">外</a></li></body></html>", "big5")
    for i, (t, paras) in enumerate(E_CHAPTERS):
        page = head(t, BIG5_DECL) + "<dl><dd id=\"contents\">" + html_paragraphs(paras) + "</dd></dl></body></html>"
        write("127.0.0.15", "html/3/%d.html" % (i + 1), page, "big5")


def site_f():
    # F1: GBK declared gb2312. F2: UTF-8 with the service's marker, and book pages that
    # name the list page (one without the link).
    items = "".join("<tr><td class=\"L\"><a href=\"%d.html\">%s</a></td></tr>\r\n" % (i + 1, t) for i, (t, _) in enumerate(CHAPTERS))
    for address, folder, decl, enc in (("127.0.0.16", "files/article/html/5/5", GB2312_DECL, "gbk"),
                                       ("127.0.0.17", "html/5", MYTAG, "utf-8")):
        write(address, folder + "/index.html", head(NAME, decl) + "<table>\r\n" + items + "</table></body></html>", enc)
        for i, (t, paras) in enumerate(CHAPTERS):
            page = head(t, decl) + "<dl><dd id=\"contents\">" + html_paragraphs(paras) + "</dd></dl></body></html>"
            write(address, folder + "/%d.html" % (i + 1), page, enc)
    write("127.0.0.17", "book/5.html",
          head(NAME, MYTAG) + "<p>" + NAME + "</p><a class=\"hst\" href=\"http://127.0.0.17:@PORT@/html/5/\">章节目录</a></body></html>",
          "utf-8")
    write("127.0.0.17", "book/6.html", head(NAME, MYTAG) + "<p>无目录</p></body></html>", "utf-8")


def site_g():
    # UTF-8 with the service's marker; chapter 2 carries the host name, a site name and a slogan.
    items = "".join("<tr><td class=\"www\"><a href=\"%d.html\">%s</a></td></tr>\r\n" % (i + 1, t) for i, (t, _) in enumerate(CHAPTERS))
    write("127.0.0.18", "files/article/7/index.html", head(NAME, MYTAG) + "<table>\r\n" + items + "</table></body></html>", "utf-8")
    for i, (t, paras) in enumerate(CHAPTERS):
        extra = ""
        if i == 1:
            extra = "本章由全本小说网127.0.0.18:8400整理<br />\r\n【最新、最快、最火的小说尽在这里】<br />\r\n"
        page = (head(t, MYTAG) + "<div id=\"content\">" + html_paragraphs(paras) + extra +
                "</div></body></html>")
        write("127.0.0.18", "files/article/7/%d.html" % (i + 1), page, "utf-8")


def site_h():
    # UTF-8 declared; chapter 4 is for paying members.
    items = "".join("<li><a id=\"tips_%d\" title=\"t\" href=\"/book/77/%d.html\">%s</a></li>\r\n" % (i + 1, i + 1, t)
                    for i, (t, _) in enumerate(CHAPTERS))
    write("127.0.0.19", "book/77/index.html", head(NAME, UTF8_DECL) + "<ul>\r\n" + items + "</ul></body></html>", "utf-8")
    for i, (t, paras) in enumerate(CHAPTERS):
        if i == 3:
            page = (head(t, UTF8_DECL) + "<div class=\"p\" id=\"chapterContent\">归途比来时更漫长。<br />"
                    "您当前阅读的章节为VIP章节,请注册或登录后查看此章节剩余精彩内容<!-- 作者有话说 --></div></body></html>")
        else:
            page = (head(t, UTF8_DECL) + "<div class=\"p\" id=\"chapterContent\">" + html_paragraphs(paras) +
                    "<!-- 作者有话说 -->多谢支持</div></body></html>")
        write("127.0.0.19", "book/77/%d.html" % (i + 1), page, "utf-8")


def site_i():
    # GBK without a declaration; absolute links (the port is filled in when served).
    items = "".join("<li id=\"vip_text_%d\"><a href=\"http://127.0.0.20:@PORT@/read/9/%d.html\">%s</a></li>\r\n" % (i + 1, i + 1, t)
                    for i, (t, _) in enumerate(CHAPTERS))
    write("127.0.0.20", "read/9/index.html", head(NAME) + "<ul>\r\n" + items + "</ul></body></html>", "gbk")
    for i, (t, paras) in enumerate(CHAPTERS):
        page = head(t) + "<div class=\"txt\"><P>" + html_paragraphs(paras) + "</div></body></html>"
        write("127.0.0.20", "read/9/%d.html" % (i + 1), page, "gbk")


def site_j():
    # UTF-8 declared.
    items = "".join("<div class=\"kui-item\"><a class=\"c\" href=\"%d.html\">%s</a></div>\r\n" % (i + 1, t)
                    for i, (t, _) in enumerate(CHAPTERS))
    write("127.0.0.21", "kui/3/index.html", head(NAME, UTF8_DECL) + items + "</body></html>", "utf-8")
    for i, (t, paras) in enumerate(CHAPTERS):
        page = (head(t, UTF8_DECL) + "<div id=\"kui-page-read-txt\" class=\"txt\">" + html_paragraphs(paras) +
                "《<b><a href=\"index.html\">" + NAME + "</a></b>》</div></body></html>")
        write("127.0.0.21", "kui/3/%d.html" % (i + 1), page, "utf-8")


def goldens():
    os.makedirs(GOLDEN, exist_ok=True)
    for i, (t, paras) in enumerate(CHAPTERS):
        text = "".join((p if p.startswith(IDEO) else "    " + p) + "\r\n" for p in paras)
        with open(os.path.join(GOLDEN, "%d.txt" % (i + 1)), "wb") as f:
            f.write(text.encode("gbk"))
        plain = "".join(p + "\r\n" for p in paras)
        with open(os.path.join(GOLDEN, "b%d.txt" % (i + 1)), "wb") as f:
            f.write(plain.encode("gbk"))


if __name__ == "__main__":
    for make in (site_a, site_b, site_c, site_d, site_e, site_f, site_g, site_h, site_i, site_j, goldens):
        make()
    for i, (t, paras) in enumerate(CHAPTERS):
        text = "".join((p if p.startswith(IDEO) else "    " + p) + "\r\n" for p in paras)
        print(i + 1, t, len(text.encode("gbk")), "bytes of text")
