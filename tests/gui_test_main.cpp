/*
 * Starts a GUI test program: picks Qt's offscreen platform unless one is already set, builds the
 * QApplication, starts the framework, then runs every gtest test.
 */
#include "tests/gui_test_support.h"

#include "platform/qt/afx_main.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

int RunGuiTests(int argc, char** argv, const char* programName)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's folder, taken from argv[0].
    QString folder = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    platform::InitializeApplication(QDir(folder).filePath(programName).toUtf8().constData());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
