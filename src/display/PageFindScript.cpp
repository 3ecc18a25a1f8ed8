/*
 * Searches, selects and marks text in the loaded web page by running script in it. A method writes
 * one script expression, Run sends it together with the whole page-side library, and the text that
 * comes back is turned into a number, a flag or a string. Nothing is kept between calls: the
 * page's text is flattened and searched anew each time. A hit's index therefore means the same hit
 * in two calls only while the texts, the two options and the page's text stay the same.
 */
#include "display/PageFindScript.h"

#include <cstdlib>

#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
#include "framework/JsonString.h"
#include "framework/Log.h"

namespace {

// The page side. F.flat() builds the searched text of the body and the runs that map it back to
// (text node, offset); F.hits() finds the hits in it as pairs of flat offsets. The searched text is
// what the page shows, and what the find's expansion (F.expand) shows once it has run: the bodies of
// closed blocks, which the page hides by their own style, count while the expansion is still to come,
// so that the hits counted before it are the ones walked after it.
const char kLibrary[] = R"js(
var SEP = '\n';
var SKIP = {script: 1, style: 1, noscript: 1, template: 1};
var PRE = {pre: 1, textarea: 1, listing: 1, xmp: 1, plaintext: 1};
var BLOCK = {};
('ADDRESS ARTICLE ASIDE BLOCKQUOTE BODY BR CAPTION CENTER DD DETAILS DIALOG DIR DIV DL DT FIELDSET ' +
 'FIGCAPTION FIGURE FOOTER FORM H1 H2 H3 H4 H5 H6 HEADER HR LEGEND LI LISTING MAIN MENU NAV OL OPTION P ' +
 'PLAINTEXT PRE SECTION SELECT SUMMARY TABLE TBODY TD TEXTAREA TFOOT TH THEAD TR UL XMP').split(' ')
    .forEach(function (t) { BLOCK[t.toLowerCase()] = 1; });
var WORD = /[\p{L}\p{N}]/u;
var MULTI = /[\t\n\r\f]|  /;
var F = {};

F.flat = function () {
  var body = document.body;
  var parts = [], len = 0, last = SEP;
  var rs = [], rn = [], ro = [];
  if (!body) return null;
  function run(node, off) {
    var k = rs.length - 1;
    if (k >= 0 && rn[k] === node && len - rs[k] === off - ro[k]) return;
    rs.push(len); rn.push(node); ro.push(off);
  }
  function piece(node, off, s) {
    run(node, off); parts.push(s); len += s.length; last = s.charAt(s.length - 1);
  }
  function sep() {
    if (last !== SEP) { parts.push(SEP); len += 1; last = SEP; }
  }
  function text(node, pre) {
    var d = node.data;
    if (!d.length) return;
    if (pre) { piece(node, 0, d); last = 'x'; return; }
    // Most nodes need no collapsing but of a leading blank.
    if (!MULTI.test(d)) {
      if (d.charAt(0) !== ' ' || (last !== ' ' && last !== SEP)) piece(node, 0, d);
      else if (d.length > 1) piece(node, 1, d.substring(1));
      return;
    }
    var re = /[ \t\n\r\f]+/g, pos = 0, m;
    while ((m = re.exec(d)) !== null) {
      if (m.index > pos) piece(node, pos, d.substring(pos, m.index));
      if (last !== ' ' && last !== SEP) piece(node, m.index, ' ');
      pos = m.index + m[0].length;
    }
    if (pos < d.length) piece(node, pos, d.substring(pos));
  }
  var opening = !!F.expander();
  var quick = typeof body.checkVisibility === 'function';
  // Each element is looked at once, on the way down: one not displayed is left out with all it holds
  // (but a closed block that the expansion opens), text shows as its element's visibility says. The
  // engine's own check answers for the many elements shown; the computed style for the others.
  function walk(el, pre, shown) {
    for (var c = el.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 3) {
        if (shown) text(c, pre);
      } else if (c.nodeType === 1) {
        var t = c.localName;
        if (SKIP[t] === 1) continue;
        var visible = true;
        if (!quick || !c.checkVisibility({visibilityProperty: true})) {
          var cs = getComputedStyle(c);
          if (cs.display === 'none' && !(opening && c.style && c.style.display === 'none')) continue;
          visible = cs.visibility === 'visible';
        }
        var block = BLOCK[t] === 1;
        if (block) sep();
        walk(c, pre || PRE[t] === 1, visible);
        if (block) sep();
      }
    }
  }
  walk(body, false, getComputedStyle(body).visibility === 'visible');
  return {text: parts.join(''), rs: rs, rn: rn, ro: ro};
};

// Case folding unit by unit, so that offsets in the folded text are those of the text. The forms that
// lower-casing leaves apart meet as in the program's search (the final sigma, whatever its place in
// the word, the long s, the micro sign, the Greek symbol letters).
var KIN = {'\u03c2': '\u03c3', '\u017f': 's', '\u00b5': '\u03bc', '\u0345': '\u03b9', '\u03d0': '\u03b2',
           '\u03d1': '\u03b8', '\u03d5': '\u03c6', '\u03d6': '\u03c0', '\u03f0': '\u03ba', '\u03f1': '\u03c1',
           '\u03f2': '\u03c3', '\u03f5': '\u03b5', '\u1e9b': '\u1e61', '\u1fbe': '\u03b9'};
F.kin = function (s) {
  return s.replace(/[\u03c2\u017f\u00b5\u0345\u03d0\u03d1\u03d5\u03d6\u03f0\u03f1\u03f2\u03f5\u1e9b\u1fbe]/g,
                   function (c) { return KIN[c]; });
};
F.fold = function (s) {
  var f = s.replace(/\u0130/g, 'I').toLowerCase();
  if (f.length === s.length) return F.kin(f);
  var out = [];
  for (var i = 0; i < s.length; i++) {
    var l = s.charAt(i).toLowerCase();
    out.push(l.length === 1 ? l : s.charAt(i));
  }
  return F.kin(out.join(''));
};

// A blank next to a digit is searched as a no-break space, a no-break space also as a blank.
F.variants = function (s) {
  var blanks = s.replace(/\u00a0/g, ' ');
  var a = blanks.split('');
  for (var i = 0; i < a.length; i++) {
    if (a[i] !== ' ') continue;
    if ((i > 0 && '-0123456789'.indexOf(a[i - 1]) >= 0) || (i + 1 < a.length && '0123456789'.indexOf(a[i + 1]) >= 0))
      a[i] = '\u00a0';
  }
  return [s, a.join(''), blanks];
};

F.hits = function (flat, texts, matchCase, whole) {
  var hay = matchCase ? flat.text : F.fold(flat.text);
  var needles = [];
  texts.forEach(function (t) {
    F.variants(t).forEach(function (v) {
      if (!v.length) return;
      var n = matchCase ? v : F.fold(v);
      if (needles.indexOf(n) < 0) needles.push(n);
    });
  });
  function word(i) { return i >= 0 && i < hay.length && WORD.test(hay.charAt(i)); }
  function bounded(i, n) {
    var e = i + n;
    return !(word(i - 1) && word(i)) && !(word(e - 1) && word(e));
  }
  function next(n, from) {
    var i = hay.indexOf(n, from);
    while (i >= 0 && whole && !bounded(i, n.length)) i = hay.indexOf(n, i + 1);
    return i;
  }
  var at = needles.map(function () { return -2; });
  var out = [], pos = 0;
  for (;;) {
    var best = -1, bestLen = 0;
    for (var k = 0; k < needles.length; k++) {
      if (at[k] !== -1 && at[k] < pos) at[k] = next(needles[k], pos);
      if (at[k] >= 0 && (best < 0 || at[k] < best)) { best = at[k]; bestLen = needles[k].length; }
    }
    if (best < 0) break;
    out.push(best, best + bestLen);
    pos = best + bestLen;
  }
  return out;
};

// The run holding flat offset i.
F.runAt = function (flat, i) {
  var lo = 0, hi = flat.rs.length - 1;
  while (lo < hi) {
    var mid = (lo + hi + 1) >> 1;
    if (flat.rs[mid] <= i) lo = mid; else hi = mid - 1;
  }
  return lo;
};

// The text-node pieces [node, start, end] of the flat range [s, e), in document order.
F.pieces = function (flat, s, e) {
  var out = [];
  var first = F.runAt(flat, s), lastRun = F.runAt(flat, e - 1);
  for (var k = first; k <= lastRun; k++) {
    var node = flat.rn[k];
    var from = k === first ? flat.ro[k] + (s - flat.rs[k]) : flat.ro[k];
    var to = k === lastRun ? flat.ro[k] + (e - 1 - flat.rs[k]) + 1 : flat.ro[k] + (flat.rs[k + 1] - flat.rs[k]);
    to = Math.min(to, node.data.length);
    var prev = out.length ? out[out.length - 1] : null;
    if (prev && prev[0] === node) prev[2] = to; else out.push([node, from, to]);
  }
  return out;
};

F.range = function (flat, s, e) {
  var p = F.pieces(flat, s, e);
  var r = document.createRange();
  r.setStart(p[0][0], p[0][1]);
  r.setEnd(p[p.length - 1][0], p[p.length - 1][2]);
  return r;
};

F.escape = function (s) {
  return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/\u00a0/g, '&nbsp;');
};

// The first n characters of an element's inner HTML, without serialising all of it.
F.htmlStart = function (el, n) {
  var s = '';
  for (var c = el.firstChild; c && s.length < n; c = c.nextSibling) {
    if (c.nodeType !== 3) { s += '<'; break; }
    s += F.escape(c.data);
  }
  return s.substring(0, n);
};

F.passedOver = function (r) {
  var el = r.commonAncestorContainer;
  if (el.nodeType !== 1) el = el.parentElement;
  return !!el && F.htmlStart(el, 9).toLowerCase() === '(+)&nbsp;';
};

F.count = function (texts, matchCase, whole) {
  var flat = F.flat();
  return flat ? F.hits(flat, texts, matchCase, whole).length / 2 : 0;
};

F.flags = function (texts, matchCase, whole) {
  var flat = F.flat();
  if (!flat) return '';
  var h = F.hits(flat, texts, matchCase, whole), out = [];
  for (var i = 0; i < h.length; i += 2) out.push(F.passedOver(F.range(flat, h[i], h[i + 1])) ? '1' : '0');
  return out.join('');
};

F.select = function (texts, matchCase, whole, index) {
  var flat = F.flat();
  if (!flat) return 0;
  var h = F.hits(flat, texts, matchCase, whole);
  if (index < 0 || 2 * index >= h.length) return 0;
  var r = F.range(flat, h[2 * index], h[2 * index + 1]);
  var sel = window.getSelection();
  sel.removeAllRanges();
  sel.addRange(r);
  // The hit's line at the top: its element first (for scrolled boxes), then the line itself.
  var el = r.startContainer.parentElement;
  if (el && el.scrollIntoView) el.scrollIntoView(true);
  var rects = r.getClientRects();
  var top = rects.length ? rects[0].top : r.getBoundingClientRect().top;
  window.scrollBy(0, top);
  return 1;
};

F.highlight = function (texts, marker) {
  var flat = F.flat();
  if (!flat) return 0;
  var h = F.hits(flat, texts, false, false), all = [];
  for (var i = 0; i < h.length; i += 2) Array.prototype.push.apply(all, F.pieces(flat, h[i], h[i + 1]));
  // From the end backwards, so that splitting a node keeps the offsets of the pieces before.
  for (var k = all.length - 1; k >= 0; k--) {
    var node = all[k][0], from = all[k][1], to = all[k][2];
    if (to <= from) continue;
    if (to < node.data.length) node.splitText(to);
    var mid = from > 0 ? node.splitText(from) : node;
    var span = document.createElement('span');
    span.setAttribute('preselected', marker);
    span.setAttribute('style', 'color:red; background-color:white');
    mid.parentNode.replaceChild(span, mid);
    span.appendChild(mid);
  }
  return h.length / 2;
};

F.unmark = function (marker) {
  var spans = document.querySelectorAll('[preselected]'), parents = new Set(), removed = 0;
  marker = marker.toLowerCase();
  for (var i = 0; i < spans.length; i++) {
    var s = spans[i], p = s.parentNode;
    if (String(s.tagName).toLowerCase() !== 'span' || String(s.getAttribute('preselected')).toLowerCase() !== marker || !p)
      continue;
    while (s.firstChild) p.insertBefore(s.firstChild, s);
    p.removeChild(s);
    parents.add(p);
    removed++;
  }
  parents.forEach(function (p) { p.normalize(); });
  return removed;
};

F.element = function (name) {
  return document.getElementById(name) || document.getElementsByName(name)[0] || null;
};

// The element that the expansion clicks: "klappenauf" while "expand" reads "close"; null when none.
F.expander = function () {
  var ex = F.element('expand'), kl = F.element('klappenauf');
  if (!ex || !kl) return null;
  var text = ex.innerText !== undefined ? ex.innerText : ex.textContent;
  return text === 'close' && typeof kl.click === 'function' ? kl : null;
};

F.expand = function () {
  var kl = F.expander();
  if (!kl) return 0;
  kl.click();
  return 1;
};
)js";

}  // namespace

namespace {

// A page that never answers (its web process hung) must not hold the program in the wait.
constexpr int kAnswerTimeoutMs = 20000;

}  // namespace

// Evaluates one expression in the page and returns its value as text. No web view, no engine, a
// timeout and a script failure all give the empty string, which the callers turn into 0 or false;
// they can't tell a failed search from one without hits. Just the timeout and the script failure
// leave a warning in the log.
std::string CPageFindScript::Run(const std::string& call)
{
  IWebEngine* engine = m_webView ? CWebEngineModule::Get() : nullptr;
  if (!engine) return std::string();
  // The function around the library keeps F and its helpers out of the page's own global names,
  // which is also why the library goes along with each call. String() makes the answer text
  // whatever the type: a count of 3 arrives as "3", a true would arrive as "true", so the
  // yes-or-no expressions yield 1 or 0 instead.
  const std::string script = std::string("(function () {") + kLibrary + "\nreturn String(" + call + ");\n})()";
  const IWebEngine::SScriptAnswer answer = engine->RunScript(m_webView, script, kAnswerTimeoutMs);
  // For the log: "F.count(...)" is cut to "F.count", without the search texts. An expression with
  // no parenthesis, such as the one in HasBody, makes find return npos and is named in full.
  const std::string name = call.substr(0, call.find('('));
  switch (answer.kind) {
    case IWebEngine::SScriptAnswer::EKind::Answered: return answer.value;
    case IWebEngine::SScriptAnswer::EKind::TimedOut:
      LogWarning("In-page find: the page gave no answer to the script " + name + " within " +
                 std::to_string(kAnswerTimeoutMs / 1000) + " s");
      return std::string();
    case IWebEngine::SScriptAnswer::EKind::Failed: break;
  }
  // Reached by the break of Failed, where the answer's value is logged as the reason.
  LogWarning("In-page find: the page script " + name + " failed: " + QuoteForLog(answer.value));
  return std::string();
}

// The texts as an array literal to be pasted into the script. Each one goes through
// QuoteJsonString, since a bare quote or line break in a text would end the literal and break the
// whole script. An empty vector gives "[]", which finds nothing.
std::string CPageFindScript::TextList(const std::vector<std::string>& texts)
{
  std::string list = "[";
  for (const std::string& text : texts) {
    // A size above 1 means that a text already follows the opening bracket.
    if (list.size() > 1) list += ",";
    list += QuoteJsonString(text);
  }
  return list + "]";
}

// The first three arguments of F.count, F.flags and F.select, in the order these declare them. All
// three methods build them here, so that equal searches number their hits alike.
std::string CPageFindScript::Arguments(const std::vector<std::string>& texts, bool matchCase, bool wholeWords)
{
  return TextList(texts) + "," + (matchCase ? "true" : "false") + "," + (wholeWords ? "true" : "false");
}

// Stricter than HasBody: false while the page is still loading, even when its body exists already.
// A failed script also reads as not ready.
bool CPageFindScript::IsDocumentReady()
{
  return Run("document.readyState === 'complete' && !!document.body ? 1 : 0") == "1";
}

bool CPageFindScript::HasBody() { return Run("document.body ? 1 : 0") == "1"; }

// Hits don't overlap: the search goes on behind the end of the last one, so "aa" is found twice in
// "aaaa" and once in "aaa". Of several texts the earliest hit wins, and at the same place the one
// listed first: "cat" and "category" find "cat" in "category", but with wholeWords "cat" is
// refused there and "category" is found. Letters and digits make a word, an underscore does not,
// so "cat" is a whole word in "cat_1". Empty texts are skipped.
int CPageFindScript::CountHits(const std::vector<std::string>& texts, bool matchCase, bool wholeWords)
{
  return std::atoi(Run("F.count(" + Arguments(texts, matchCase, wholeWords) + ")").c_str());
}

// One character for each hit, in hit order, so position i speaks of the hit that SelectHit takes
// as index i. It is '1' when the innermost element around the whole hit begins with "(+)" and a
// no-break space, compared as the nine characters of "(+)&nbsp;", else '0'. The string is empty
// without hits.
std::string CPageFindScript::PassedOverHits(const std::vector<std::string>& texts, bool matchCase, bool wholeWords)
{
  return Run("F.flags(" + Arguments(texts, matchCase, wholeWords) + ")");
}

// The index counts from 0. The hits come as pairs of offsets: with 4,7,10,13 index 1 takes the
// range 10 to 13, and index 2 is past the end and gives false with the selection untouched. A
// found hit replaces the page's selection, where SelectedText can read it, and its first line is
// scrolled towards the top of the window.
bool CPageFindScript::SelectHit(const std::vector<std::string>& texts, bool matchCase, bool wholeWords, int index)
{
  return Run("F.select(" + Arguments(texts, matchCase, wholeWords) + "," + std::to_string(index) + ")") == "1";
}

// Whatever is selected in the page, by SelectHit or by the user; empty also when the script fails.
std::string CPageFindScript::SelectedText() { return Run("window.getSelection().toString()"); }

// Ignores case and word limits, so it can mark more than a CountHits with either option set. The
// result counts hits, not spans: a hit that runs from bold into plain text lies in two text nodes
// and gets two spans, but counts once. The page's text nodes are split for it until
// RemoveHighlights joins them again.
int CPageFindScript::HighlightHits(const std::vector<std::string>& texts)
{
  return std::atoi(Run("F.highlight(" + TextList(texts) + "," + QuoteJsonString(kMarker) + ")").c_str());
}

// Takes out the spans that carry kMarker, compared without regard to case, and leaves their text
// in place. The result counts spans, so it can exceed what HighlightHits returned: 2 for one hit
// across two text nodes.
int CPageFindScript::RemoveHighlights() { return std::atoi(Run("F.unmark(" + QuoteJsonString(kMarker) + ")").c_str()); }

// True when the click was made; false when there was nothing to expand, as well as after a
// failure. It belongs before SelectHit: text in a closed block is counted earlier, but has no
// place on the page to scroll to until the block is open.
bool CPageFindScript::ExpandBlocks() { return Run("F.expand()") == "1"; }
