/*
 * Builds a ranked word list for one language and maps uniform numbers to ranks, so that low ranks
 * are drawn far more often than high ones. The constructor takes the function words as written,
 * adds the stems, then joins stems into two-part and three-part compounds until the list holds
 * exactly kWords entries. It then turns the rank weights into a rising table that RankOf searches
 * and Share reads back. Every choice comes from a generator seeded by the language code, so one
 * code always gives one list. After construction nothing changes, and lookups only read.
 */
#include "medium/LargeVocabulary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace medium {
namespace {

// Zipf-Mandelbrot: rank r (0-based) weighs 1 / (r + 1 + q)^s. q flattens the head (function words
// are common, not overwhelming); s over 1 makes the tail thin enough for words of a few rows.
constexpr double kExponent = 1.2;
// With this shift the second word weighs (3.7 / 4.7)^1.2, about 0.75 of the first; without it the
// ratio would be 2^-1.2, about 0.44.
constexpr double kShift = 2.7;

// The raw material of one language. The tables below fill it by position, so the order of the
// fields must match them. The pointers refer to string literals, which live as long as the
// program.
struct SLanguageWords {
  std::vector<const char*> common;  // function words, verbs, adjectives: the head of the ranking
  // Stems: "alone|as a first part" (the joining letters of German compounds); "alone" when both are equal.
  std::vector<const char*> stems;
  const char* joint;  // between the parts of a compound ("" = written as one word)
  bool lowerInside;   // the parts after the first start in lower case (German)
};

// The table is a function-local static: it is built on the first call, and the language guarantees
// a single initialization even when databases of two languages are built on parallel threads. The
// order of the entries matters, since function words take their ranks from it and the shuffles
// start from it; inserting or moving a stem reorders the vocabulary and changes the generated
// texts.
const SLanguageWords& German()
{
  static const SLanguageWords kWords{
      {"die",          "der",        "und",        "den",        "mit",        "Sie",
       "das",          "ist",        "auf",        "nicht",      "von",        "zu",
       "im",           "bei",        "an",         "dem",        "ein",        "eine",
       "nach",         "für",        "aus",        "oder",       "werden",     "wird",
       "sind",         "vor",        "bis",        "am",         "über",       "unter",
       "prüfen",       "lösen",      "anziehen",   "ersetzen",   "ausbauen",   "einbauen",
       "abnehmen",     "einsetzen",  "reinigen",   "erneuern",   "einstellen", "festziehen",
       "herausdrehen", "ablassen",   "auffüllen",  "schmieren",  "ölen",       "kontrollieren",
       "beachten",     "neue",       "alte",       "linke",      "rechte",     "vordere",
       "hintere",      "obere",      "untere",     "äußere",     "innere",     "gleichmäßig",
       "handfest",     "vorsichtig", "ggf.",       "Überprüfen", "ACHTUNG",    "Öffnen",
       "Ändern",       "ÖL",         "zusätzlich", "gemäß"},
      {"Schraube|Schrauben",
       "Mutter",
       "Welle|Wellen",
       "Kurbel",
       "Zylinder",
       "Kopf",
       "Deckel",
       "Dichtung|Dichtungs",
       "Lager",
       "Ring",
       "Kolben",
       "Ventil",
       "Feder",
       "Bremse|Brems",
       "Scheibe|Scheiben",
       "Belag",
       "Sattel",
       "Leitung|Leitungs",
       "Öl",
       "Kühler",
       "Pumpe|Pumpen",
       "Filter",
       "Gehäuse",
       "Kette|Ketten",
       "Rad",
       "Zahn",
       "Nocke|Nocken",
       "Stößel",
       "Schalter",
       "Kabel",
       "Stecker",
       "Sensor",
       "Lüfter",
       "Düse|Düsen",
       "Tank",
       "Halter",
       "Bügel",
       "Hülse|Hülsen",
       "Buchse|Buchsen",
       "Kupplung|Kupplungs",
       "Getriebe",
       "Gabel",
       "Rahmen",
       "Lenker",
       "Spiegel",
       "Sitz",
       "Bank",
       "Griff",
       "Hebel",
       "Pedal",
       "Schlauch",
       "Schelle|Schellen",
       "Stift",
       "Bolzen",
       "Niete|Nieten",
       "Splint",
       "Keil",
       "Gewinde",
       "Loch",
       "Bohrung|Bohrungs",
       "Nut",
       "Flansch",
       "Flügel",
       "Platte|Platten",
       "Blech",
       "Schutz",
       "Abdeckung|Abdeckungs",
       "Verkleidung|Verkleidungs",
       "Scheinwerfer",
       "Leuchte|Leuchten",
       "Blinker",
       "Birne|Birnen",
       "Sicherung|Sicherungs",
       "Relais",
       "Batterie",
       "Pol",
       "Masse|Massen",
       "Zündung|Zünd",
       "Kerze|Kerzen",
       "Spule|Spulen",
       "Steuerung|Steuer",
       "Gerät|Geräte",
       "Einspritzung|Einspritz",
       "Drossel",
       "Klappe|Klappen",
       "Luft",
       "Kraftstoff",
       "Benzin",
       "Wasser",
       "Kühlung|Kühl",
       "Mittel",
       "Thermostat",
       "Regler",
       "Anlasser",
       "Generator",
       "Riemen",
       "Spanner",
       "Rolle|Rollen",
       "Führung|Führungs",
       "Schiene|Schienen",
       "Achse|Achs",
       "Nabe|Naben",
       "Speiche|Speichen",
       "Felge|Felgen",
       "Reifen",
       "Schwinge|Schwingen",
       "Dämpfer",
       "Stoß",
       "Gummi",
       "Bock",
       "Motor",
       "Block",
       "Auspuff",
       "Krümmer",
       "Topf",
       "Schall",
       "Sonde|Sonden",
       "Abgas",
       "Ansaugung|Ansaug",
       "Rohr",
       "Stutzen",
       "Verschluss",
       "Tacho",
       "Anzeige",
       "Instrument|Instrumenten",
       "Taster",
       "Kontakt",
       "Schloss",
       "Schlüssel",
       "Zahnrad",
       "Ritzel",
       "Kranz",
       "Trommel",
       "Backe|Backen",
       "Pleuel",
       "Wange|Wangen",
       "Zapfen",
       "Sieb",
       "Magnet",
       "Ablass",
       "Einfüllung|Einfüll",
       "Messung|Mess",
       "Stab",
       "Schwimmer",
       "Nadel",
       "Membran",
       "Schieber",
       "Vergaser",
       "Gas",
       "Zug",
       "Seil",
       "Hülle|Hüllen",
       "Nippel",
       "Druck",
       "Ausgleich|Ausgleichs",
       "Behälter",
       "Vorrat|Vorrats",
       "Stand",
       "Seite|Seiten",
       "Haupt",
       "Sperre|Sperr",
       "Klemme|Klemm",
       "Unterlage|Unterlag",
       "Öse|Ösen",
       "Übersetzung|Übersetzungs",
       "Ölwanne|Ölwannen",
       "Überdruck",
       "Änderung|Änderungs",
       "Ventilator"},
      "",
      true};
  return kWords;
}

// Compounds are hyphenated, as in "oil-pump". "drain" stands in both lists; the constructor keeps
// the first occurrence, so it has its rank among the function words and not a second one among the
// stems.
const SLanguageWords& English()
{
  static const SLanguageWords kWords{
      {"the",     "and",     "to",     "of",        "a",          "with",      "check",  "remove", "install",
       "replace", "tighten", "loosen", "new",       "old",        "left",      "right",  "front",  "rear",
       "upper",   "lower",   "inner",  "outer",     "if",         "necessary", "all",    "at",     "on",
       "in",      "from",    "by",     "for",       "clean",      "renew",     "adjust", "fit",    "drain",
       "fill",    "grease",  "evenly", "carefully", "hand-tight", "CAUTION",   "NOTE",   "not",    "is"},
      {"screw",   "nut",     "shaft",      "crank",     "cylinder", "head",     "cover",     "gasket",    "bearing",
       "ring",    "piston",  "valve",      "spring",    "brake",    "disc",     "pad",       "caliper",   "line",
       "oil",     "cooler",  "pump",       "filter",    "housing",  "chain",    "wheel",     "tooth",     "cam",
       "tappet",  "switch",  "cable",      "plug",      "sensor",   "fan",      "nozzle",    "tank",      "holder",
       "bracket", "sleeve",  "bush",       "clutch",    "gearbox",  "fork",     "frame",     "handlebar", "mirror",
       "seat",    "grip",    "lever",      "pedal",     "hose",     "clamp",    "pin",       "bolt",      "rivet",
       "key",     "thread",  "bore",       "groove",    "flange",   "plate",    "guard",     "panel",     "lamp",
       "fuse",    "relay",   "battery",    "ignition",  "coil",     "throttle", "flap",      "air",       "fuel",
       "water",   "coolant", "thermostat", "regulator", "starter",  "belt",     "tensioner", "roller",    "guide",
       "rail",    "axle",    "hub",        "spoke",     "rim",      "tyre",     "swingarm",  "damper",    "rubber",
       "engine",  "exhaust", "manifold",   "silencer",  "probe",    "intake",   "pipe",      "cap",       "gauge",
       "display", "button",  "contact",    "lock",      "sprocket", "drum",     "shoe",      "washer",    "seal",
       "magnet",  "needle",  "float",      "membrane",  "slide",    "sump",     "drain",     "mount"},
      "-",
      false};
  return kWords;
}

// The 25 function words take ranks 0 to 24 and the 80 stems ranks 25 to 104. Those stems allow 80
// * 79 = 6,320 ordered pairs, so nearly all of the list consists of three-part compounds.
const SLanguageWords& Japanese()
{
  static const SLanguageWords kWords{
      {"を",   "に",   "の",     "で",     "と",     "は",     "します",      "してください", "確認",
       "注意", "必ず", "新しい", "規定値", "左",     "右",     "前",          "後",           "上",
       "下",   "内側", "外側",   "均等に", "慎重に", "手締め", "必要に応じて"},
      {"ボルト",     "ナット",   "シャフト",   "クランク", "シリンダー", "ヘッド",     "カバー",     "ガスケット",
       "ベアリング", "リング",   "ピストン",   "バルブ",   "スプリング", "ブレーキ",   "ディスク",   "パッド",
       "キャリパー", "ライン",   "オイル",     "クーラー", "ポンプ",     "フィルター", "ハウジング", "チェーン",
       "ホイール",   "カム",     "スイッチ",   "ケーブル", "プラグ",     "センサー",   "ファン",     "ノズル",
       "タンク",     "ホルダー", "ブラケット", "スリーブ", "ブッシュ",   "クラッチ",   "ギア",       "フォーク",
       "フレーム",   "ハンドル", "ミラー",     "シート",   "グリップ",   "レバー",     "ペダル",     "ホース",
       "クランプ",   "ピン",     "リベット",   "キー",     "冷却",       "点火",       "燃料",       "空気",
       "排気",       "吸気",     "締付",       "交換",     "点検",       "取付",       "取外し",     "調整",
       "部品",       "工具",     "装置",       "配線",     "電源",       "油圧",       "圧力",       "温度",
       "水",         "歯車",     "軸",         "弁",       "座",         "板",         "管",         "蓋"},
      "",
      false};
  return kWords;
}

// Stems are joined unchanged with a hyphen and without case endings, so the compounds are search
// material rather than correct grammar.
const SLanguageWords& Russian()
{
  static const SLanguageWords kWords{
      {"и",
       "в",
       "на",
       "с",
       "не",
       "по",
       "для",
       "от",
       "до",
       "снять",
       "установить",
       "проверить",
       "затянуть",
       "ослабить",
       "заменить",
       "новый",
       "левый",
       "правый",
       "передний",
       "задний",
       "верхний",
       "нижний",
       "внутренний",
       "наружный",
       "равномерно",
       "осторожно",
       "ВНИМАНИЕ",
       "при",
       "необходимости",
       "все"},
      {"болт",        "гайка",       "вал",       "цилиндр",     "головка",        "крышка",
       "прокладка",   "подшипник",   "кольцо",    "поршень",     "клапан",         "пружина",
       "тормоз",      "диск",        "колодка",   "суппорт",     "магистраль",     "масло",
       "радиатор",    "насос",       "фильтр",    "корпус",      "цепь",           "колесо",
       "зуб",         "кулачок",     "толкатель", "выключатель", "кабель",         "разъём",
       "датчик",      "вентилятор",  "форсунка",  "бак",         "держатель",      "кронштейн",
       "втулка",      "сцепление",   "коробка",   "вилка",       "рама",           "руль",
       "зеркало",     "сиденье",     "рукоятка",  "рычаг",       "педаль",         "шланг",
       "хомут",       "штифт",       "заклёпка",  "шпонка",      "резьба",         "фланец",
       "пластина",    "щиток",       "фара",      "фонарь",      "предохранитель", "реле",
       "аккумулятор", "зажигание",   "катушка",   "дроссель",    "воздух",         "топливо",
       "вода",        "термостат",   "регулятор", "стартёр",     "ремень",         "натяжитель",
       "ролик",       "ось",         "ступица",   "спица",       "обод",           "шина",
       "маятник",     "амортизатор", "двигатель", "выпуск",      "коллектор",      "глушитель",
       "шайба",       "уплотнение",  "поплавок",  "игла",        "мембрана",       "трос"},
      "-",
      false};
  return kWords;
}

// Codes without a table of their own, the empty one included, fall back to German.
const SLanguageWords& WordsOf(const std::string& lang)
{
  if (lang == "02") return English();
  if (lang == "08") return Japanese();
  if (lang == "16") return Russian();
  return German();
}

// The first letter in lower case: ASCII and the German capitals Ä Ö Ü (UTF-8 C3 84, C3 96, C3 9C).
std::string LowerFirst(std::string s)
{
  // The tests below read s[0], so an empty string goes back unchanged.
  if (s.empty()) return s;
  if (s[0] >= 'A' && s[0] <= 'Z') {
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  } else if (s.size() > 1 && s[0] == '\xC3' && (s[1] == '\x84' || s[1] == '\x96' || s[1] == '\x9C')) {
    // In UTF-8 these small letters lie 0x20 above their capitals in the second byte: C3 84 (Ä)
    // becomes C3 A4 (ä). The first byte stays the same.
    s[1] = static_cast<char>(s[1] + 0x20);
  }
  return s;
}

// One stem in its two forms: alone ends a compound or stands by itself, first is used when another
// part follows.
struct SStem {
  std::string alone, first;
};

// A small generator with its own shuffle. The standard leaves open how std::shuffle uses its
// random numbers, so the order could differ between libraries; this one gives the same order for
// the same seed everywhere. Arithmetic wraps modulo 2^32, which is well defined for unsigned
// values.
class CShuffler {
public:
  explicit CShuffler(uint32_t seed) : m_seed(seed) {}
  uint32_t Next()
  {
    m_seed = m_seed * 1664525u + 1013904223u;
    // Drops the weak low bits and leaves 24, a range of 0 to 16,777,215. That is far more than the
    // group sizes and stem counts it is reduced to with %.
    return m_seed >> 8;
  }
  template <class T>
  void Shuffle(std::vector<T>& v)
  {
    // Fisher-Yates from the back: position i - 1 is swapped with one of the positions 0 to i - 1,
    // itself included. Three elements take two swaps, and an empty or single-element vector takes
    // none and draws no number.
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Next() % i]);
  }

private:
  uint32_t m_seed;
};

}  // namespace

// Fills m_words group by group and then computes m_cumulative, one entry per word. The position in
// m_words is the rank, so the order in which groups are appended decides how common their words
// are: function words first, three-part compounds last.
CLargeVocabulary::CLargeVocabulary(const std::string& lang)
{
  const SLanguageWords& words = WordsOf(lang);
  std::vector<SStem> stems;
  for (const char* s : words.stems) {
    const std::string text = s;
    const size_t bar = text.find('|');
    // Splits "Bremse|Brems" into alone "Bremse" and first "Brems". A stem without a bar uses the
    // same text for both.
    stems.push_back(bar == std::string::npos ? SStem{text, text} : SStem{text.substr(0, bar), text.substr(bar + 1)});
  }
  // Picks the form of one part. "Bremse|Brems" followed by "Scheibe|Scheiben" gives "Brems" +
  // "scheibe", so "Bremsscheibe": the last part keeps its standalone form, and parts after the
  // first lose their capital where the language asks for it.
  auto part = [&](const SStem& s, bool last, bool inside) {
    const std::string& t = last ? s.alone : s.first;
    return inside && words.lowerInside ? LowerFirst(t) : t;
  };

  // Covers all groups, also words still waiting in group, because the list must be distinct as a
  // whole.
  std::unordered_set<std::string> seen;
  seen.reserve(2 * kWords);
  m_words.reserve(kWords);
  // Skips a word that exists already. The stem "Zahnrad", for example, would come back as the pair
  // "Zahn" + "rad"; it keeps its earlier rank and the pair is dropped.
  auto add = [&](std::vector<std::string>& into, std::string w) {
    if (seen.insert(w).second) into.push_back(std::move(w));
  };
  // The last character of the code separates the sequences, so "01" and "07" share the German
  // words but shuffle them differently.
  CShuffler shuffler(0x5EED0000u + static_cast<uint32_t>(lang.empty() ? 0 : lang.back()));
  // The head in its written order, then single stems, two-part and three-part compounds, each group
  // shuffled so that neighbouring ranks do not share their stems.
  for (const char* w : words.common) add(m_words, w);
  std::vector<std::string> group;
  for (const auto& s : stems) add(group, s.alone);
  shuffler.Shuffle(group);
  m_words.insert(m_words.end(), group.begin(), group.end());
  group.clear();
  const size_t n = stems.size();
  // Walks through the ordered pairs, so "pump-oil" and "oil-pump" both count, while a stem is not
  // paired with itself. The size test includes the waiting group and keeps the total from passing
  // kWords.
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b)
      if (a != b && m_words.size() + group.size() < kWords)
        add(group, part(stems[a], false, false) + words.joint + part(stems[b], true, true));
  shuffler.Shuffle(group);
  m_words.insert(m_words.end(), group.begin(), group.end());
  group.clear();
  // Three-part words are drawn instead of enumerated, as there are far too many: 80 stems already
  // allow 492,960. Drawing also mixes them, so this group needs no shuffle.
  for (size_t tries = 0; m_words.size() + group.size() < kWords; ++tries) {
    // Repeated words and draws with equal stems add nothing but still count as tries. With too few
    // stems the loop would never end, so it gives up after 6,000,000 tries.
    if (tries > 40 * kWords) throw std::logic_error("large vocabulary: too few stems");
    // The three declarators are evaluated from left to right, so the draws go to a, b and c in a
    // fixed order and the result stays reproducible.
    const size_t a = shuffler.Next() % n, b = shuffler.Next() % n, c = shuffler.Next() % n;
    if (a == b || b == c || a == c) continue;
    // The middle part uses its joining form, only the last its standalone form: "Zylinder" +
    // "kopf" + "dichtung" gives "Zylinderkopfdichtung".
    add(group, part(stems[a], false, false) + words.joint + part(stems[b], false, true) + words.joint +
                   part(stems[c], true, true));
  }
  m_words.insert(m_words.end(), group.begin(), group.end());

  // Running sums of the rank weights, scaled to end at 1. With only three words the weights would
  // be about 0.208, 0.156 and 0.124, and the table 0.426, 0.746, 1. Each word owns the stretch
  // between its predecessor's entry and its own.
  m_cumulative.resize(m_words.size());
  double sum = 0;
  for (size_t r = 0; r < m_words.size(); ++r) {
    sum += std::pow(static_cast<double>(r) + 1 + kShift, -kExponent);
    m_cumulative[r] = sum;
  }
  for (double& c : m_cumulative) c /= sum;
  m_cumulative.back() = 1;
}

size_t CLargeVocabulary::RankOf(double u) const
{
  // Finds the first entry above u by binary search, which relies on the table rising. In the
  // three-word example u = 0.5 lies between 0.426 and 0.746 and gives rank 1. A u of 1 or more
  // finds no entry, and the limit turns that into the last rank.
  const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), u);
  return std::min<size_t>(static_cast<size_t>(it - m_cumulative.begin()), m_words.size() - 1);
}

double CLargeVocabulary::Share(size_t rank) const
{
  // The width of the word's stretch in the table: 0.746 - 0.426 = 0.32 for rank 1 of three words.
  // Rank 0 has no predecessor and starts at 0. A rank past the end throws std::out_of_range from
  // at().
  return m_cumulative.at(rank) - (rank == 0 ? 0.0 : m_cumulative[rank - 1]);
}

}  // namespace medium
