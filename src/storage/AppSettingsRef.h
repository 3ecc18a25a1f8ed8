#pragma once
// A handle on the application settings for the splash window; it does not own them.
class CAppSettings;

class CAppSettingsRef {
public:
  explicit CAppSettingsRef(CAppSettings* settings) : m_settings(settings) {}
  virtual ~CAppSettingsRef() = default;
  CAppSettings* GetSettings() const { return m_settings; }

private:
  CAppSettings* m_settings;
};
