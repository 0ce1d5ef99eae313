#pragma once

#include <QString>
#include <map>
#include <optional>

class ProgramSettings;

/// COM port numbers and the devices behind them, as a fixed rule. On Linux /dev/ttyS<k> is
/// COM k+1, /dev/ttyUSB<k> COM 257+k, /dev/ttyACM<k> COM 513+k, and COM 896 to 1023 are aliases
/// set in the settings group "Ports" (COM900=/tmp/emulator-tty), which is how a pseudo-terminal
/// is reached. On Windows COMn is "COMn". Numbers from 1024 up belong to FTDI adapters.
class SerialDeviceNames
{
public:
    enum class System { Linux, Windows };
#ifdef Q_OS_WIN
    static constexpr System ThisSystem = System::Windows;
#else
    static constexpr System ThisSystem = System::Linux;
#endif

    static constexpr int FirstCom = 1;
    static constexpr int LastCom = 1023;
    static constexpr int FirstAlias = 896;
    static constexpr int LastAlias = 1023;
    static constexpr const char* AliasGroup = "Ports";

    /// The device of a COM number by the fixed rule alone; nothing for numbers outside it (aliases included).
    static std::optional<QString> fixedDevicePath(int com, System system = ThisSystem);
    /// The COM number of a device by the fixed rule alone.
    static std::optional<int> fixedComNumber(const QString& devicePath, System system = ThisSystem);

    /// Whether a settings text can name an alias's device: an absolute, already normalised path.
    static bool isValidAliasPath(const QString& path);
    /// The usable aliases of the settings by COM number; malformed names and paths are left out (and warned about).
    static std::map<int, QString> aliases(const ProgramSettings& settings, System system = ThisSystem);

    /// The device of a COM number: the fixed rule, then the aliases.
    static std::optional<QString> devicePath(int com, const ProgramSettings& settings, System system = ThisSystem);
    /// The COM number of a device: the fixed rule, then the first alias naming exactly this path.
    static std::optional<int> comNumber(const QString& devicePath, const ProgramSettings& settings,
                                        System system = ThisSystem);

    /// The number of a port name as the link builds it: "COM5", "Com5" or "\\.\COM10".
    static std::optional<int> comNumberOfName(const QString& name);
    /// The device to open for a name given to the serial port: a port name by the rules above,
    /// an absolute path (not on Windows) as it is.
    static std::optional<QString> resolve(const QString& deviceName, const ProgramSettings& settings,
                                          System system = ThisSystem);
};
