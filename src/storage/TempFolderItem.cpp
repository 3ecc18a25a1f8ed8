#include "storage/TempFolderItem.h"

#include "storage/TempFolder.h"

// In the body: the failure text is made after the folder text.
CTempFolderItem::CTempFolderItem() { m_folder = GetPrivateTempFolder(m_failure); }
