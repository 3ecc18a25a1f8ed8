#include "storage/TempFolderItem.h"

#include "storage/TempFolder.h"

CTempFolderItem::CTempFolderItem() : m_folder(GetPrivateTempFolder()) {}
