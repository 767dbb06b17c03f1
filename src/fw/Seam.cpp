#include "fw/Seam.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSeam, "kvht.seam")

namespace fw {

void seamReached(const QString& operation) {
    qCInfo(lcSeam).noquote() << operation;
}

} // namespace fw
