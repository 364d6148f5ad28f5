<html><head><meta charset=gb2312><title>热门搜索</title></head>
<body style="font-size:12px">
<h3>热门搜索</h3>
<p>大家最近在搜的小说 (演示服务):</p>
<ol>
<li><a href="/cmd/s.asp?c=folivo_search&d=down&key=星河旅人">星河旅人</a></li>
<li><a href="/cmd/s.asp?c=folivo_search&d=down&key=雾港来信">雾港来信</a></li>
<li><a href="/cmd/s.asp?c=folivo_search&d=down&key=星夜开卷">星夜开卷</a></li>
</ol>
</body></html>
