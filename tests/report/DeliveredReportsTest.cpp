#include "report/engine/DeliveredReports.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// Outside every namespace, as the resource initialiser requires.
static void useBuiltInResources() {
    Q_INIT_RESOURCE(kvht);
}

// The list of earlier delivered templates is made beside the templates of today: a template that
// changed since leaves its former bytes out of the list, and a user's untouched copy of them would
// never be renewed.
TEST(DeliveredReportsTest, TheListKnowsEveryDeliveredTemplateAsItIsToday) {
    useBuiltInResources();
    const QDir delivered(QStringLiteral(":/Resources/Reports"));
    QSet<QString> listed;
    for (const DeliveredReports::Template& entry : DeliveredReports::list()) {
        const QString name = QString::fromUtf8(entry.fileName);
        SCOPED_TRACE(name.toStdString());
        listed << name;
        QFile file(delivered.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray today = file.readAll();
        EXPECT_EQ(DeliveredReports::sha256(today).toStdString(), entry.today)
            << "the delivered template changed: run tools/earlier-reports and commit its list";
        EXPECT_FALSE(DeliveredReports::isEarlierVersion(name, today));
    }
    const QStringList templates = delivered.entryList({QStringLiteral("*.krpt")}, QDir::Files);
    EXPECT_EQ(listed, QSet<QString>(templates.begin(), templates.end()))
        << "run tools/earlier-reports and commit its list";
}
