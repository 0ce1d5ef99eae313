#pragma once

#include "ProgramSettings.h"

#include <memory>

namespace testsupport {

/// The run's program settings replaced for one scope. At its end the run has no settings of its
/// own again (the next use makes the default ones), also when a failed assertion ends the test.
class ZmianaUstawienProgramu
{
public:
    explicit ZmianaUstawienProgramu(std::shared_ptr<ProgramSettings> nowe)
    {
        ProgramSettings::setInstance(std::move(nowe));
    }
    ~ZmianaUstawienProgramu() { ProgramSettings::setInstance(nullptr); }
    ZmianaUstawienProgramu(const ZmianaUstawienProgramu&) = delete;
    ZmianaUstawienProgramu& operator=(const ZmianaUstawienProgramu&) = delete;
};

}  // namespace testsupport
