#pragma once

#include <QIcon>

/// The application's icon, drawn in code: a response curve over the skin's dark face.
class CAppIcon {
public:
    static QIcon icon();
    static QPixmap pixmap(int size);
};
