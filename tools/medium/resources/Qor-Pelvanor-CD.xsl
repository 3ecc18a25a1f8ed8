<?xml version="1.0" encoding="UTF-8"?>
<!--
  Qor-Pelvanor workshop documentation: renders a TAVEN-OUT document as HTML for screen and print.

  The viewer writes the chosen documentation kind into the filter section as a processing instruction:
    <?guelt totdok?>          everything; parts bound to a validity entry carry a small badge
    <?guelt stddok?>          basic documentation: a part with GUELT only when it has BASIS="1"
    <?guelt fildok::A:B:...?> a part with GUELT only when its key is one of the listed entries
  No instruction (or one we do not know) shows everything, like totdok. Nesting gives AND, repeated
  alternatives give OR, because a hidden element takes its whole subtree with it.

  Runs in the viewer's libxslt with no network and no file access: no document(), no includes.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="html" encoding="UTF-8" indent="no"
              doctype-public="-//W3C//DTD HTML 4.01//EN"
              doctype-system="http://www.w3.org/TR/html4/strict.dtd"/>

  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>

  <!-- The documentation kind. -->
  <xsl:variable name="instr"
      select="normalize-space((//SECT[@STYLE='filter']/SECT-CONTENT/processing-instruction('guelt'))[1])"/>
  <!-- Booleans rather than a text fragment: they are tested for every element of the document. -->
  <xsl:variable name="isStd" select="$instr = 'stddok'"/>
  <xsl:variable name="isFil" select="starts-with($instr, 'fildok::')"/>
  <xsl:variable name="isTot" select="not($isStd) and not($isFil)"/>
  <!-- ":" + entries + ":" so that every entry, the first and last too, stands between two colons. -->
  <xsl:variable name="entries" select="concat(':', substring-after($instr, 'fildok::'), ':')"/>

  <!-- The section whose title heads the page: the first one, outside the total documentation the first
       bound to no validity entry, so that a part the filter hides never names the page. Found once;
       asking each title for its preceding sections made long documents quadratic. -->
  <xsl:variable name="headSect"
      select="(//SECT[not(@STYLE='filter')][$isTot or not(ancestor-or-self::*[@GUELT])])[1]"/>
  <xsl:variable name="firstSect" select="generate-id($headSect)"/>

  <!-- Language of the few texts of our own; German is the design language. -->
  <xsl:variable name="lang">
    <xsl:choose>
      <xsl:when test="/TAVEN-OUT/@LANGUAGE = '02' or /TAVEN-OUT/@LANGUAGE = '08'
                      or /TAVEN-OUT/@LANGUAGE = '16'"><xsl:value-of select="/TAVEN-OUT/@LANGUAGE"/></xsl:when>
      <xsl:otherwise>01</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="txtFind">
    <xsl:choose>
      <xsl:when test="$lang = '02'">Find in document</xsl:when>
      <xsl:when test="$lang = '08'">文書内を検索</xsl:when>
      <xsl:when test="$lang = '16'">Поиск в документе</xsl:when>
      <xsl:otherwise>Im Dokument suchen</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="txtBlocks">
    <xsl:choose>
      <xsl:when test="$lang = '02'">Open / close all sections</xsl:when>
      <xsl:when test="$lang = '08'">すべての項目を開く／閉じる</xsl:when>
      <xsl:when test="$lang = '16'">Развернуть / свернуть все разделы</xsl:when>
      <xsl:otherwise>Alle Abschnitte auf- / zuklappen</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="txtKind">
    <xsl:choose>
      <xsl:when test="$isStd and $lang = '02'">Basic documentation</xsl:when>
      <xsl:when test="$isStd and $lang = '08'">基本文書</xsl:when>
      <xsl:when test="$isStd and $lang = '16'">Базовая документация</xsl:when>
      <xsl:when test="$isStd">Basisdokumentation</xsl:when>
      <xsl:when test="$isFil and $lang = '02'">Vehicle-specific documentation</xsl:when>
      <xsl:when test="$isFil and $lang = '08'">車両別文書</xsl:when>
      <xsl:when test="$isFil and $lang = '16'">Документация для данного автомобиля</xsl:when>
      <xsl:when test="$isFil">Fahrzeugbezogene Dokumentation</xsl:when>
      <xsl:when test="$lang = '02'">Total documentation</xsl:when>
      <xsl:when test="$lang = '08'">全文書</xsl:when>
      <xsl:when test="$lang = '16'">Полная документация</xsl:when>
      <xsl:otherwise>Totaldokumentation</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- ================================================================ page -->

  <xsl:template match="/">
    <html>
      <head>
        <title>
          <xsl:text>Qor-Pelvanor</xsl:text>
          <xsl:variable name="t" select="normalize-space($headSect/TITLE)"/>
          <xsl:if test="$t != ''"><xsl:text> – </xsl:text><xsl:value-of select="$t"/></xsl:if>
        </title>
        <style type="text/css">
body { margin: 0; padding: 12px 18px 24px 18px; background: #ffffff; color: #1d2329;
  font-family: "DejaVu Sans", Arial, "Arial Unicode MS", "IPAGothic", sans-serif; font-size: 15px; line-height: 1.45; }
.bar { border-bottom: 1px solid #c9d1d8; padding: 0 0 6px 0; margin: 0 0 12px 0; font-size: 13px; color: #4a5761; }
.bar a, .bar .button { color: #1f5f8b; text-decoration: none; cursor: pointer; margin-right: 18px; }
.bar a:hover, .bar .button:hover { text-decoration: underline; }
.bar .kind { float: right; color: #6a7782; }
#expand { display: none; }
h1 { font-size: 22px; margin: 4px 0 12px 0; color: #12334d; border-bottom: 2px solid #1f5f8b; padding-bottom: 4px; }
h2 { font-size: 18px; margin: 20px 0 8px 0; color: #12334d; }
h3 { font-size: 16px; margin: 16px 0 6px 0; color: #12334d; }
h4 { font-size: 15px; margin: 12px 0 4px 0; color: #12334d; }
p { margin: 0 0 8px 0; }
a { color: #1f5f8b; }
.sect { margin: 0 0 14px 0; }
.arbeit > .content p { margin-left: 4px; }
table.tab { border-collapse: collapse; margin: 6px 0 12px 0; min-width: 50%; }
table.tab td, table.tab th { border: 1px solid #b8c2cb; padding: 3px 8px; vertical-align: top; text-align: left; }
table.tab th { background: #e9eef2; font-weight: bold; }
table.tab tr:nth-child(even) td { background: #f6f8fa; }
table.tab td p, table.tab th p { margin: 0; }
.figure { display: inline-block; margin: 4px 14px 10px 0; text-align: center; vertical-align: top; }
.figure img { border: 1px solid #b8c2cb; background: #f6f8fa; }
.figure .caption { display: block; font-size: 12px; color: #4a5761; margin-top: 2px; }
.picsheet { border: 1px solid #c9d1d8; padding: 8px 12px; margin: 0 0 16px 0; page-break-inside: avoid; }
.picsheet h2 { margin-top: 2px; }
.legend { margin: 6px 0 10px 0; }
.legend .legendtitle { font-weight: bold; margin: 0 0 4px 0; }
.legend table.tab td:first-child { width: 3em; text-align: right; font-weight: bold; }
.note { border-left: 5px solid #2f6db5; background: #eaf2fb; padding: 6px 10px; margin: 8px 0 12px 0; page-break-inside: avoid; }
.note.warn { border-left-color: #c8641b; background: #fdf1e6; }
.note .notehead { font-weight: bold; margin-bottom: 4px; }
.note .notehead img { vertical-align: middle; margin-right: 6px; width: 24px; height: 24px; }
.note p { margin: 0 0 4px 0; }
.blockhead { font-weight: bold; color: #12334d; background: #e9eef2; padding: 4px 8px; margin: 10px 0 0 0; cursor: pointer; }
.blockbody { border: 1px solid #e9eef2; border-top: none; padding: 6px 8px; margin: 0 0 10px 0; }
.cond { border-left: 3px dotted #8a6bb8; padding-left: 6px; }
tr.cond { border-left: none; }
tr.cond > td:first-child { border-left: 3px dotted #8a6bb8; }
.badge { display: inline-block; font-size: 10px; line-height: 14px; color: #ffffff; background: #8a6bb8;
  border-radius: 3px; padding: 0 4px; margin: 0 6px 0 0; vertical-align: 1px; font-weight: normal; }
@media print {
  body { padding: 0; font-size: 11pt; color: #000000; }
  .bar { display: none; }
  .blockbody { display: block !important; border: none; padding: 0 0 0 8px; }
  .blockhead { background: none; padding: 0; }
  a { color: #000000; text-decoration: none; }
  h1 { border-bottom-color: #000000; }
  table.tab tr:nth-child(even) td { background: none; }
}
        </style>
        <xsl:if test="//BLOCK">
          <script type="text/javascript">
function tessidBodies() { return document.querySelectorAll('div.blockbody'); }
function tessidSync() {
  var b = tessidBodies(), closed = false;
  for (var i = 0; b.length > i; i++) if (b[i].style.display == 'none') closed = true;
  var e = document.getElementById('expand');
  if (e) e.innerHTML = closed ? 'close' : 'open';
}
function tessidToggle(head) {
  var b = head.nextSibling;
  while (b &amp;&amp; b.nodeType != 1) b = b.nextSibling;
  if (!b) return false;
  b.style.display = (b.style.display == 'none') ? 'block' : 'none';
  tessidSync();
  return false;
}
function tessidAll() {
  var e = document.getElementById('expand');
  var open = !(e &amp;&amp; e.innerHTML == 'open');
  var b = tessidBodies();
  for (var i = 0; b.length > i; i++) b[i].style.display = open ? 'block' : 'none';
  tessidSync();
  return false;
}
          </script>
        </xsl:if>
      </head>
      <body>
        <div class="bar">
          <span class="kind"><xsl:value-of select="$txtKind"/></span>
          <a href="app:find"><xsl:value-of select="$txtFind"/></a>
          <xsl:if test="//BLOCK">
            <span class="button" id="klappenauf" onclick="return tessidAll();"><xsl:value-of select="$txtBlocks"/></span>
            <span id="expand">close</span>
          </xsl:if>
        </div>
        <xsl:call-template name="children"/>
      </body>
    </html>
  </xsl:template>

  <!-- ================================================================ the gate -->

  <!-- Every element renders its children through here: a part bound to a validity entry is left out,
       with its whole subtree, unless the documentation kind shows it. Choosing the children once is
       much cheaper than a gate template in front of every element's own. -->
  <xsl:template name="children">
    <xsl:apply-templates select="node()[not(@GUELT) or $isTot
                                        or ($isStd and @BASIS = '1')
                                        or ($isFil and contains($entries, concat(':', @GUELT, ':')))]"/>
  </xsl:template>

  <!-- Never shown: the filter section and every processing instruction (guelt, bild ...). -->
  <xsl:template match="SECT[@STYLE='filter']" priority="2"/>
  <xsl:template match="processing-instruction()" priority="2"/>

  <!-- ================================================================ helpers -->

  <!-- class and title for a rendered element; "cond" marks a part bound to a validity entry. Without a
       class it writes nothing for an unbound element, and the badge neither: those calls stand behind
       a test of @GUELT, as most elements have none. -->
  <xsl:template name="attrs">
    <xsl:param name="class" select="''"/>
    <xsl:variable name="cond" select="$isTot and @GUELT"/>
    <xsl:choose>
      <xsl:when test="$cond and string($class) != ''">
        <xsl:attribute name="class"><xsl:value-of select="concat($class, ' cond')"/></xsl:attribute>
      </xsl:when>
      <xsl:when test="$cond"><xsl:attribute name="class">cond</xsl:attribute></xsl:when>
      <xsl:when test="string($class) != ''"><xsl:attribute name="class"><xsl:value-of select="$class"/></xsl:attribute></xsl:when>
    </xsl:choose>
    <xsl:if test="$cond"><xsl:attribute name="title"><xsl:value-of select="@GUELT"/></xsl:attribute></xsl:if>
  </xsl:template>

  <!-- The badge: the entry's own name, the last part of its key. -->
  <xsl:template name="badge">
    <xsl:if test="$isTot and @GUELT">
      <span class="badge">
        <xsl:call-template name="last-part"><xsl:with-param name="s" select="@GUELT"/></xsl:call-template>
      </span>
    </xsl:if>
  </xsl:template>

  <xsl:template name="last-part">
    <xsl:param name="s"/>
    <xsl:choose>
      <xsl:when test="contains($s, '/')">
        <xsl:call-template name="last-part"><xsl:with-param name="s" select="substring-after($s, '/')"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$s"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A link target that may be used as href: empty for a script URL (the viewer would cancel it anyway). -->
  <xsl:template name="safe-target">
    <xsl:param name="t"/>
    <xsl:variable name="n" select="translate(normalize-space($t), $upper, $lower)"/>
    <xsl:if test="not(starts-with($n, 'javascript')) and not(starts-with($n, 'vbscript')) and not(starts-with($n, 'data:'))">
      <xsl:value-of select="normalize-space($t)"/>
    </xsl:if>
  </xsl:template>

  <!-- ================================================================ structure -->

  <xsl:template match="TAVEN-OUT">
    <div>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="concat('doc doc-', @DOCTYPE)"/></xsl:call-template>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="SECT">
    <div>
      <xsl:call-template name="attrs">
        <xsl:with-param name="class">
          <xsl:choose>
            <xsl:when test="@STYLE = 'bildsch'">sect picsheet</xsl:when>
            <xsl:when test="@STYLE"><xsl:value-of select="concat('sect ', @STYLE)"/></xsl:when>
            <xsl:otherwise>sect</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:if test="@ANKER and normalize-space(@ANKER) != ''">
        <xsl:attribute name="id"><xsl:value-of select="normalize-space(@ANKER)"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="SECT/TITLE">
    <xsl:variable name="depth" select="count(ancestor::SECT[not(@STYLE='filter')])"/>
    <xsl:variable name="first" select="$depth = 1 and generate-id(..) = $firstSect"/>
    <xsl:choose>
      <xsl:when test="$first"><h1><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></h1></xsl:when>
      <xsl:when test="$depth = 1"><h2><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></h2></xsl:when>
      <xsl:when test="$depth = 2"><h3><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></h3></xsl:when>
      <xsl:otherwise><h4><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></h4></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="NO-TITLE"/>

  <xsl:template match="SECT-CONTENT">
    <div>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="'content'"/></xsl:call-template>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="PARA">
    <p>
      <xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:call-template name="children"/>
    </p>
  </xsl:template>

  <!-- Collapsible block: starts closed on screen, always open in print. -->
  <xsl:template match="BLOCK">
    <div>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="'block'"/></xsl:call-template>
      <div class="blockhead" onclick="return tessidToggle(this);">
        <!-- Written as the entity: find passes over elements whose HTML begins with "(+)&nbsp;". -->
        <xsl:text disable-output-escaping="yes">(+)&amp;nbsp;</xsl:text>
        <xsl:value-of select="normalize-space(@TITLE)"/>
      </div>
      <div class="blockbody" style="display:none">
        <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
        <xsl:call-template name="children"/>
      </div>
    </div>
  </xsl:template>

  <!-- ================================================================ links and pictures -->

  <xsl:template match="XREF">
    <xsl:variable name="raw">
      <xsl:choose>
        <xsl:when test="@FILENAME"><xsl:value-of select="@FILENAME"/></xsl:when>
        <xsl:when test="@LINK"><xsl:value-of select="@LINK"/></xsl:when>
        <xsl:when test="@HREF"><xsl:value-of select="@HREF"/></xsl:when>
        <xsl:when test="@ANKER"><xsl:value-of select="concat('#', @ANKER)"/></xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="target">
      <xsl:call-template name="safe-target"><xsl:with-param name="t" select="$raw"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
    <xsl:choose>
      <xsl:when test="string($target) != ''">
        <a href="{$target}"><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:call-template name="children"/></a>
      </xsl:when>
      <xsl:otherwise><span><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:call-template name="children"/></span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="REF-PICTURE">
    <xsl:variable name="src">
      <xsl:call-template name="safe-target"><xsl:with-param name="t" select="@LINK"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="pw"><xsl:call-template name="size"><xsl:with-param name="v" select="@PW"/><xsl:with-param name="d" select="160"/></xsl:call-template></xsl:variable>
    <xsl:variable name="ph"><xsl:call-template name="size"><xsl:with-param name="v" select="@PH"/><xsl:with-param name="d" select="120"/></xsl:call-template></xsl:variable>
    <xsl:variable name="sw"><xsl:call-template name="size"><xsl:with-param name="v" select="@SW"/><xsl:with-param name="d" select="694"/></xsl:call-template></xsl:variable>
    <xsl:variable name="sh"><xsl:call-template name="size"><xsl:with-param name="v" select="@SH"/><xsl:with-param name="d" select="520"/></xsl:call-template></xsl:variable>
    <span>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="'figure'"/></xsl:call-template>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:choose>
        <xsl:when test="string($src) != ''">
          <a href="image::{$src}::{$pw}::{$ph}::{$sw}::{$sh}"><img src="{$src}" width="{$pw}" height="{$ph}" alt="{normalize-space(.)}"/></a>
        </xsl:when>
      </xsl:choose>
      <xsl:if test="normalize-space(.) != ''">
        <span class="caption"><xsl:call-template name="children"/></span>
      </xsl:if>
    </span>
  </xsl:template>

  <!-- A size attribute as a whole positive number, else the default. -->
  <xsl:template name="size">
    <xsl:param name="v"/>
    <xsl:param name="d"/>
    <xsl:variable name="n" select="normalize-space($v)"/>
    <xsl:choose>
      <xsl:when test="$n != '' and translate($n, '0123456789', '') = '' and number($n) &gt; 0 and 100000 &gt; number($n)">
        <xsl:value-of select="number($n)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$d"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="PICTURE">
    <xsl:variable name="src">
      <xsl:call-template name="safe-target"><xsl:with-param name="t" select="@FILENAME"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($src) != ''">
      <span class="figure"><img src="{$src}" alt=""/></span>
    </xsl:if>
  </xsl:template>

  <!-- Picture legend: title, the picture, the table of item numbers. -->
  <xsl:template match="PIC-TEXT">
    <div>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="'legend'"/></xsl:call-template>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="PIC-LEGEND">
    <div>
      <xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="PIC-LEGEND/TITLE">
    <div class="legendtitle"><xsl:call-template name="children"/></div>
  </xsl:template>

  <xsl:template match="PIC-TEXT-CONTENT">
    <div>
      <xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <!-- ================================================================ tables -->

  <xsl:template match="TAVEN-TABLE">
    <table>
      <xsl:call-template name="attrs"><xsl:with-param name="class" select="'tab'"/></xsl:call-template>
      <xsl:call-template name="children"/>
    </table>
  </xsl:template>

  <xsl:template match="TABLE-HEAD">
    <thead><xsl:call-template name="children"/></thead>
  </xsl:template>

  <xsl:template match="TABLE-BODY">
    <tbody><xsl:call-template name="children"/></tbody>
  </xsl:template>

  <xsl:template match="ROW">
    <tr><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:call-template name="children"/></tr>
  </xsl:template>

  <xsl:template match="CELL">
    <xsl:choose>
      <xsl:when test="ancestor::TABLE-HEAD">
        <th><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></th>
      </xsl:when>
      <xsl:otherwise>
        <td><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></td>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Anything a table holds besides rows would break the table: leave it out. -->
  <xsl:template match="TAVEN-TABLE/text() | TABLE-BODY/text() | TABLE-HEAD/text() | ROW/text()" priority="2"/>

  <!-- ================================================================ notes -->

  <xsl:template match="NOTE">
    <xsl:variable name="sym" select="translate(NOTE-HEAD/SYMBOL/@FILENAME, $upper, $lower)"/>
    <div>
      <xsl:call-template name="attrs">
        <xsl:with-param name="class">
          <xsl:choose>
            <xsl:when test="contains($sym, 'warn')">note warn</xsl:when>
            <xsl:otherwise>note info</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if>
      <xsl:call-template name="children"/>
    </div>
  </xsl:template>

  <xsl:template match="NOTE-HEAD">
    <div class="notehead"><xsl:call-template name="children"/></div>
  </xsl:template>

  <xsl:template match="NOTE-HEAD/PARA">
    <span><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:call-template name="children"/></span>
  </xsl:template>

  <xsl:template match="SYMBOL">
    <xsl:variable name="src">
      <xsl:call-template name="safe-target"><xsl:with-param name="t" select="@FILENAME"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($src) != ''"><img src="{$src}" alt=""/></xsl:if>
  </xsl:template>

  <!-- ================================================================ the rest -->

  <!-- Unknown elements keep their content. -->
  <xsl:template match="*">
    <span><xsl:if test="@GUELT"><xsl:call-template name="attrs"/></xsl:if><xsl:if test="@GUELT"><xsl:call-template name="badge"/></xsl:if><xsl:call-template name="children"/></span>
  </xsl:template>

</xsl:stylesheet>
