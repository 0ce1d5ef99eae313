#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets an application object, so widget and timer tests work under
// the offscreen platform that ./test selects.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvo-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("orvo-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
