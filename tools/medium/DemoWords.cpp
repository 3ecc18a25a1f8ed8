/*
 * Holds the demo medium's reader texts in four languages and looks them up by key. DemoWord finds
 * the row through Table, which builds the map on the first call, and then picks the column for the
 * language code. The column order is fixed by position alone, so the Words alias, each row of the
 * table and the indexes in DemoWord have to agree. An unknown key is an error, while an unknown
 * language code falls back to German.
 */
#include "medium/DemoWords.h"

#include <map>
#include <stdexcept>
#include <array>

namespace medium {
namespace {

using Words = std::array<std::string, 4>;  // de, en, ja, ru

const std::map<std::string, Words>& Table()
{
  // U+00A0 between numbers and units keeps "10 Nm" together (and tests normalised find).
  static const std::map<std::string, Words> kTable = {
    {"publisher", {"Qor-Pelvanor Werkstattinformation", "Qor-Pelvanor Workshop Information", "Qor-Pelvanor 整備情報", "Qor-Pelvanor Сервисная информация"}},
    {"all-models", {"Alle Modelle", "All models", "全モデル", "Все модели"}},
    {"node-KG", {"Gesamtfahrzeug", "Whole vehicle", "車両全体", "Весь автомобиль"}},
    {"node-11", {"Motor", "Engine", "エンジン", "Двигатель"}},
    {"node-13", {"Kraftstoff", "Fuel", "燃料", "Топливо"}},
    {"node-21", {"Kupplung", "Clutch", "クラッチ", "Сцепление"}},
    {"node-34", {"Bremse", "Brakes", "ブレーキ", "Тормоза"}},
    {"node-61", {"Elektrik", "Electrics", "電装", "Электрооборудование"}},
    {"node-1110", {"Zylinderkopf", "Cylinder head", "シリンダーヘッド", "Головка цилиндров"}},
    {"node-1120", {"Kurbelgehäuse", "Crankcase", "クランクケース", "Картер"}},
    {"node-1310", {"Kraftstoffpumpe", "Fuel pump", "燃料ポンプ", "Топливный насос"}},
    {"node-3410", {"Bremse vorn", "Front brake", "フロントブレーキ", "Передний тормоз"}},
    {"node-3420", {"Bremse hinten", "Rear brake", "リアブレーキ", "Задний тормоз"}},
    {"node-6110", {"Batterie", "Battery", "バッテリー", "Аккумулятор"}},
    {"node-6120", {"Beleuchtung", "Lights", "灯火類", "Освещение"}},
    {"node-111010", {"Nockenwelle", "Camshaft", "カムシャフト", "Распределительный вал"}},
    {"POS-1110-0001", {"Zylinderkopf ausbauen", "Removing the cylinder head", "シリンダーヘッドの取り外し", "Снятие головки цилиндров"}},
    {"POS-1110-0001-plus", {"Zusatz: Zylinderkopfdichtung immer erneuern", "Additional: always renew the head gasket", "追加：ヘッドガスケットは必ず交換", "Дополнительно: прокладку всегда заменять"}},
    {"POS-1110-0002", {"Zylinderkopf einbauen", "Installing the cylinder head", "シリンダーヘッドの取り付け", "Установка головки цилиндров"}},
    {"POS-1110-0003", {"Ventilspiel prüfen", "Checking the valve clearance", "バルブクリアランスの点検", "Проверка теплового зазора клапанов"}},
    {"POS-1120-0001", {"Kupplungsdeckel abbauen", "Removing the clutch cover", "クラッチカバーの取り外し", "Снятие крышки сцепления"}},
    {"POS-1310-0001", {"Kraftstoffpumpe ersetzen", "Replacing the fuel pump", "燃料ポンプの交換", "Замена топливного насоса"}},
    {"POS-3410-0001", {"Bremsbeläge vorn ersetzen", "Replacing the front brake pads", "フロントブレーキパッドの交換", "Замена передних тормозных колодок"}},
    {"POS-6110-0001", {"Batterie aus- und einbauen", "Removing and installing the battery", "バッテリーの脱着", "Снятие и установка аккумулятора"}},
    {"POS-111010-0001", {"Nockenwelle ausbauen", "Removing the camshaft", "カムシャフトの取り外し", "Снятие распределительного вала"}},
    {"WRKST-POS-3410-0001", {"Zusatzbremsleuchte einbauen", "Installing an extra brake light", "補助ブレーキランプの取り付け", "Установка дополнительного стоп-сигнала"}},
    {"WRKST-POS-6110-0001", {"Heizgriffe nachrüsten", "Retrofitting heated grips", "グリップヒーターの後付け", "Установка подогрева ручек"}},
    {"R-W-HINWEISE-KG-0001", {"Hinweise zur Fahrzeugpflege", "Vehicle care hints", "車両の手入れに関する注意", "Указания по уходу за автомобилем"}},
    {"R-W-HINWEISE-21-0001", {"Hinweise zur Kupplung", "Clutch hints", "クラッチに関する注意", "Указания по сцеплению"}},
    {"I-POS-1110-0001", {"Motor prüfen", "Checking the engine", "エンジンの点検", "Проверка двигателя"}},
    {"I-POS-3420-0001", {"Bremsleitungen prüfen", "Checking the brake lines", "ブレーキラインの点検", "Проверка тормозных магистралей"}},
    {"DYN-I-POS-1120-0001", {"Kupplungsspiel prüfen", "Checking the clutch play", "クラッチの遊びの点検", "Проверка свободного хода сцепления"}},
    {"REPSCH-11", {"Übersicht Motor", "Engine overview", "エンジンの概要", "Обзор двигателя"}},
    {"REPSCH-61", {"Schaltplan", "Wiring diagram", "配線図", "Электрическая схема"}},
    {"REPSCH", {"Übersichten / Schablonen", "Overviews / templates", "概要／テンプレート", "Обзоры / шаблоны"}},
    {"TD", {"Technische Daten", "Technical data", "技術データ", "Технические данные"}},
    {"AD", {"Anziehdrehmomente", "Tightening torques", "締付トルク", "Моменты затяжки"}},
    {"BS", {"Betriebsstoffe", "Fluids", "油脂類", "Эксплуатационные материалы"}},
    {"WAU", {"Wartungsarbeiten", "Maintenance work", "整備作業", "Работы по обслуживанию"}},
    {"SERVICEDAT", {"Servicedaten", "Service data", "サービスデータ", "Сервисные данные"}},
    {"SW", {"Sonderwerkzeuge", "Special tools", "特殊工具", "Специальный инструмент"}},
    {"ZERL", {"Zylinderkopf zerlegen", "Dismantling the cylinder head", "シリンダーヘッドの分解", "Разборка головки цилиндров"}},
    {"EIN", {"Kupplung einbauen", "Installing the clutch", "クラッチの取り付け", "Установка сцепления"}},
    {"preparation", {"Vorbereitung", "Preparation", "準備", "Подготовка"}},
    {"work", {"Arbeitsschritte", "Work steps", "作業手順", "Порядок работы"}},
    {"values", {"Werte", "Values", "数値", "Значения"}},
    {"step-loosen", {"Schrauben mit 10\u00a0Nm lösen.", "Loosen the screws at 10\u00a0Nm.", "ボルトを10\u00a0Nmで緩めます。", "Ослабить винты с моментом 10\u00a0Nm."}},
    {"step-screw", {"Schraube M\u00a08 herausdrehen und Scheibe abnehmen.", "Remove screw M\u00a08 and take off the washer.", "ボルトM\u00a08を外し、ワッシャーを取り外します。", "Вывернуть винт M\u00a08 и снять шайбу."}},
    {"step-oil", {"Öl ablassen und Dichtflächen ölen.", "Drain the oil and oil the sealing faces.", "オイルを抜き、シール面に給油します。", "Слить масло и смазать уплотняющие поверхности."}},
    {"step-new-screw", {"Neue Schraube einsetzen und mit 25\u00a0Nm anziehen.", "Fit a new screw and tighten it at 25\u00a0Nm.", "新しいボルトを取り付け、25\u00a0Nmで締め付けます。", "Установить новый винт и затянуть с моментом 25\u00a0Nm."}},
    {"step-cost", {"Dichtsatz (Teilepreis etwa 5\u00a0€) bereitlegen \U0001F527.", "Have the gasket set (about 5\u00a0€) ready \U0001F527.", "ガスケットセット（約5\u00a0€）を用意します \U0001F527。", "Подготовить комплект прокладок (около 5\u00a0€) \U0001F527."}},
    {"abs-only", {"Nur mit ABS: Sensorleitung abziehen.", "ABS only: disconnect the sensor lead.", "ABS装備車のみ：センサーケーブルを外します。", "Только с ABS: отсоединить провод датчика."}},
    {"basis-only", {"Basisausführung: Abdeckung abnehmen.", "Basic version: remove the cover.", "基本仕様：カバーを外します。", "Базовое исполнение: снять крышку."}},
    {"b1-only", {"Bis 12/2009: Schraube mit Sicherungslack einsetzen.", "Up to 12/2009: fit the screw with locking varnish.", "2009年12月まで：ボルトにゆるみ止めを塗布します。", "До 12/2009: винт установить с фиксирующим лаком."}},
    {"b3-only", {"Ab 07/2011: Schraube mit Flansch verwenden.", "From 07/2011: use the flanged screw.", "2011年7月以降：フランジ付きボルトを使用します。", "С 07/2011: применять винт с фланцем."}},
    {"caution", {"Achtung", "Caution", "注意", "Внимание"}},
    {"note", {"Hinweis", "Note", "メモ", "Примечание"}},
    {"hot-engine", {"Motor heiß: Verbrennungsgefahr!", "Hot engine: risk of burns!", "エンジン高温：やけどの危険！", "Горячий двигатель: опасность ожога!"}},
    {"details", {"Einzelheiten", "Details", "詳細", "Подробности"}},
    {"legend", {"Legende", "Legend", "凡例", "Легенда"}},
    {"screw", {"Schraube", "Screw", "ボルト", "Винт"}},
    {"washer", {"Scheibe", "Washer", "ワッシャー", "Шайба"}},
    {"gasket", {"Dichtung", "Gasket", "ガスケット", "Прокладка"}},
    {"see-also", {"Siehe auch", "See also", "参照", "См. также"}},
    {"links", {"Verweise", "Links", "リンク", "Ссылки"}},
    {"picture", {"Bild", "Picture", "図", "Рисунок"}},
    {"torque", {"Anziehdrehmoment", "Tightening torque", "締付トルク", "Момент затяжки"}},
    {"oil-capacity", {"Ölmenge", "Oil capacity", "オイル量", "Количество масла"}},
    {"find", {"Suchen", "Find", "検索", "Поиск"}},
    {"tools-page", {"Werkzeugeinheiten", "Tool units", "工具ユニット", "Единицы инструмента"}},
    {"external", {"Herstellerseite", "Maker's site", "メーカーサイト", "Сайт производителя"}},
    {"plan", {"Wartungsplan", "Maintenance plan", "整備計画", "План обслуживания"}},
    {"entry-B1", {"Baustand bis 12/2009", "Build state up to 12/2009", "2009年12月までの仕様", "Исполнение до 12/2009"}},
    {"entry-B2", {"Baustand 01/2010–06/2011", "Build state 01/2010–06/2011", "2010年1月～2011年6月の仕様", "Исполнение 01/2010–06/2011"}},
    {"entry-B3", {"Baustand ab 07/2011", "Build state from 07/2011", "2011年7月以降の仕様", "Исполнение с 07/2011"}},
    {"entry-S507", {"ABS", "ABS", "ABS", "ABS"}},
    {"entry-S519", {"Heizgriffe", "Heated grips", "グリップヒーター", "Подогрев ручек"}},
    {"entry-Z001", {"Werkstattausführung", "Workshop version", "工場仕様", "Исполнение для мастерской"}},
    {"entry-L801", {"USA-Ausführung", "USA version", "米国仕様", "Исполнение для США"}},
    {"entry-A01", {"Behördenausführung", "Authorities version", "官公庁仕様", "Исполнение для ведомств"}},
    {"entry-U01", {"Sonderlack", "Special paint", "特別塗装", "Специальная окраска"}},
    {"entry-R01", {"Nachrüstung Steuergerät", "Control unit retrofit", "コントロールユニットの後付け", "Дооснащение блоком управления"}},
    {"vin-B1", {"Fahrgestellnummer bis ZB12345", "VIN up to ZB12345", "車台番号 ZB12345 まで", "Номер шасси до ZB12345"}},
    {"desc-B1", {"Erste Serie mit Vergaser-Nachfolger", "First series", "初期シリーズ", "Первая серия"}},
    {"tool-puller", {"Abzieher", "Puller", "プーラー", "Съёмник"}},
    {"tool-holder", {"Haltewerkzeug", "Holding tool", "ホルダー", "Держатель"}},
    {"tool-wrench", {"Drehmomentschlüssel", "Torque wrench", "トルクレンチ", "Динамометрический ключ"}},
    {"tool-gauge", {"Fühlerlehre", "Feeler gauge", "シックネスゲージ", "Щуп"}},
    {"tool-press", {"Einpressdorn", "Press-in mandrel", "圧入治具", "Оправка для запрессовки"}},
    {"tool-socket", {"Steckschlüssel", "Socket wrench", "ソケットレンチ", "Торцевой ключ"}},
    {"tool-adapter", {"Adapter", "Adapter", "アダプター", "Переходник"}},
    {"set-engine", {"Werkzeugsatz Motor", "Engine tool set", "エンジン工具セット", "Набор инструмента для двигателя"}},
    {"set-empty", {"Werkzeugsatz Zylinderkopf", "Cylinder head tool set", "シリンダーヘッド工具セット", "Набор для головки цилиндров"}},
    {"set-clutch", {"Werkzeugsatz Kupplung", "Clutch tool set", "クラッチ工具セット", "Набор инструмента для сцепления"}},
    {"plate", {"Tafel", "Plate", "パネル", "Панель"}},
    {"hint-title", {"Wichtiger Hinweis", "Important notice", "重要なお知らせ", "Важное указание"}},
    {"hint-text", {"Diese Dokumentation gilt nur für Fahrzeuge der Marke Qor-Pelvanor.", "This documentation applies to Qor-Pelvanor vehicles only.", "このドキュメントは Qor-Pelvanor の車両にのみ適用されます。", "Эта документация относится только к автомобилям Qor-Pelvanor."}},
    {"preface-title", {"Vorwort", "Foreword", "まえがき", "Предисловие"}},
    {"preface-text", {"Lesen Sie vor jeder Arbeit die Sicherheitshinweise.", "Read the safety notes before any work.", "作業の前に必ず安全上の注意をお読みください。", "Перед любой работой прочитайте указания по безопасности."}},
  };
  // Returning a reference is sound because the static map outlives the call and is const, so no
  // row moves or changes after it is built. Some rows depend on each other: entry-B1, entry-B2 and
  // entry-B3 form date ranges without a gap (up to 12/2009, 01/2010 to 06/2011, from 07/2011), and
  // b1-only and b3-only repeat the outer limits. Change such a date in all of these rows and in
  // all four languages together.
  return kTable;
}

}  // namespace

// Gives one text by reference into the static table, so nothing is copied and the result stays
// valid after key and lang are gone, up to the table's destruction at program exit. For example,
// node-11 gives "Engine" for 02, the Japanese text for 08, the Russian one for 16 and "Motor" for
// 01. The text comes back exactly as in the table, with its no-break spaces and symbols, so
// fitting it to a code page is left to the caller.
const std::string& DemoWord(const std::string& key, const std::string& lang)
{
  // The key must match in full and in case. There is no fallback to a shorter key: REPSCH,
  // REPSCH-11 and REPSCH-61 are separate rows, and REPSCH-34 would find nothing although REPSCH
  // exists.
  const auto it = Table().find(key);
  // Both calls of Table return the same map, which is what makes comparing the iterator with end()
  // valid. The check has to come before the iterator is used below. Throwing with the key in the
  // message makes a mistyped key stop the caller at once, where an empty text could slip into the
  // output unnoticed.
  if (it == Table().end()) throw std::out_of_range("no demo text " + key);
  // Bound by reference on purpose: the function returns a reference to one of these strings, and
  // with a local copy of the array that reference would dangle.
  const Words& w = it->second;
  // The indexes follow the order de, en, ja, ru of the Words alias. Another language needs a
  // larger array, a further text in each row and a test here; without the test its code would
  // silently get the German column.
  if (lang == "02") return w[1];
  if (lang == "08") return w[2];
  if (lang == "16") return w[3];
  // Reached for 01 and for any other code, including an empty one, so a wrong language code shows
  // up as German text and not as an exception.
  return w[0];
}

}  // namespace medium
