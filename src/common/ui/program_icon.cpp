#include "common/ui/program_icon.h"

#include "common/ui/image_button.h"

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(renderPicture(QStringLiteral("cx5183"), QSize(size, size)));
    return icon;
}
