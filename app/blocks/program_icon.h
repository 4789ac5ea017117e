#pragma once

#include <QIcon>
#include <QString>

// The program's freedesktop id: the name of its launcher entry, its metainfo and its theme
// icon, as the install rules write them.
inline const QString APP_ID = QStringLiteral("com.orlenta.Tavimo");

// The icon installed under `name`: from the user's icon theme, else from the hicolor files
// in the XDG data folders, which platforms without a desktop theme do not search. A null
// icon when neither has it.
QIcon installed_icon(const QString &name);

// `folder_icon` when there is one, else the icon installed under APP_ID.
QIcon icon_or_installed(const QIcon &folder_icon);

// The window icon from "tavimo_icon.png" in `folder`, or a null icon when it is missing,
// not a regular file or not a readable image.
QIcon icon_from_folder(const QString &folder);
