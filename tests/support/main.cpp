#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit scans each thread's dynamic TLS blocks (those of modules loaded later,
// such as Qt's platform plugin) at the bounds the sanitizer took from __tls_get_addr. With the
// C library here, this sanitizer's runtime guesses those bounds from the 16 bytes before a block,
// which for a block the sanitizer's own allocator handed out at 16 bytes past a page are its
// chunk header: the check then reads a range like 0x45ca-0x800001102 and its tracer dies of
// SIGSEGV, failing a test that passed. The blocks are ordinary allocations, reachable through
// the thread's DTV, so the check still sees every pointer they hold without those bounds.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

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
