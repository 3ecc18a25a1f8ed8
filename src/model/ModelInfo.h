#pragma once
// One motorcycle model of the model list, and the one model record the settings file keeps.
#include "framework/KeyedItem.h"

#include <string>

class CModelInfo : public CKeyedItem {
public:
  static constexpr int kTypeId = 2013;

  CModelInfo() = default;
  // The six texts; the heading flag starts at 0 again.
  CModelInfo(const CModelInfo& other);
  CModelInfo& operator=(const CModelInfo&) = delete;

  int GetType() const override { return kTypeId; }
  // The six texts joined without separators.
  void AppendKey(std::string& key) const override;
  // Entry "ModelInfo" of type 2013 with the lines Baustand, TypSchl, Leittyp, Jahr, ModellBez, Bild.
  CSettingsEntry* ToEntry() const override;
  // Takes lines 0..5 by position; false for an entry of another type. The entry stays the caller's.
  bool FromEntry(const CSettingsEntry& entry) override;

  void SetLeittyp(const std::string& text) { m_leittyp = text; }
  void SetTypSchl(const std::string& text) { m_typSchl = text; }
  void SetBaustand(const std::string& text) { m_baustand = text; }
  void SetJahr(const std::string& text) { m_jahr = text; }
  void SetModellBez(const std::string& text) { m_modellBez = text; }
  void SetBild(const std::string& text) { m_bild = text; }
  void SetHeadingFlag(int flag) { m_headingFlag = flag; }

  std::string GetLeittyp() const { return m_leittyp; }
  std::string GetTypSchl() const { return m_typSchl; }
  std::string GetBaustand() const { return m_baustand; }
  std::string GetJahr() const { return m_jahr; }
  std::string GetModellBez() const { return m_modellBez; }
  std::string GetBild() const { return m_bild; }
  int GetHeadingFlag() const { return m_headingFlag; }

private:
  std::string m_leittyp;
  std::string m_typSchl;
  std::string m_baustand;
  std::string m_jahr;
  std::string m_modellBez;
  std::string m_bild;
  int m_headingFlag = 0;
};
