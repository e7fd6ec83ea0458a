#include "view/ProgramIcon.h"

QIcon programIcon() {
    return QIcon::fromTheme(QStringLiteral("liorka"), QIcon(QStringLiteral(":/icons/liorka.svg")));
}
