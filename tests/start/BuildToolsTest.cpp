#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A compile error stops the build step of tools/run and tools/test with the compiler's message,
// before any old program or test binary could run.
TEST(BuildTools, AFailedBuildStopsWithTheCompilersMessage) {
    QTemporaryDir project;
    ASSERT_TRUE(QDir().mkpath(project.filePath("tools")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVHT_SOURCE_DIR "/tools/setup.sh"),
                            project.filePath("tools/setup.sh")));
    writeFile(project.filePath("CMakeLists.txt"),
              "cmake_minimum_required(VERSION 3.25)\nproject(Broken LANGUAGES CXX)\n"
              "add_executable(broken main.cpp)\n");
    writeFile(project.filePath("main.cpp"), "int main() { return undeclaredName; }\n");
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("KVHT_BUILD");
    build.setProcessEnvironment(env);
    build.setWorkingDirectory(project.path());
    build.start("bash", {"-c", "source tools/setup.sh && kvht_build && echo WEITER"});
    ASSERT_TRUE(build.waitForFinished(120000));
    const QString output = QString::fromUtf8(build.readAll());
    EXPECT_NE(build.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("undeclaredName")) << output.toStdString();
    EXPECT_TRUE(output.contains("Bau fehlgeschlagen")) << output.toStdString();
    EXPECT_FALSE(output.contains("WEITER"));
}

// Every test of the build, the benchmarks' smoke runs too, has a time-out: a test that hangs fails
// with its name instead of holding the whole run.
TEST(BuildTools, EveryTestHasATimeOut) {
    QProcess ctest;
    ctest.setWorkingDirectory(QStringLiteral(KVHT_BINARY_DIR));
    ctest.start("ctest", {"--show-only=json-v1"});
    ASSERT_TRUE(ctest.waitForFinished(120000));
    const QJsonArray tests =
        QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value("tests").toArray();
    int checked = 0;
    for (const QJsonValue& test : tests) {
        const QString name = test.toObject().value("name").toString();
        // A test binary that is not built yet stands in the list under a placeholder.
        if (name.endsWith("_NOT_BUILT"))
            continue;
        double timeout = 0;
        for (const QJsonValue& property : test.toObject().value("properties").toArray()) {
            if (property.toObject().value("name").toString() == "TIMEOUT")
                timeout = property.toObject().value("value").toDouble();
        }
        EXPECT_GT(timeout, 0) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

} // namespace
