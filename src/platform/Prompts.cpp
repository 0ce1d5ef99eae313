/*
 * Holds the run's one Prompts in a function-local shared pointer, created as message boxes on
 * first use when empty.
 */
#include "Prompts.h"

#include "MessageBoxPrompts.h"

namespace {

std::shared_ptr<Prompts>& current()
{
    static std::shared_ptr<Prompts> prompts;
    return prompts;
}

}  // namespace

Prompts& Prompts::instance()
{
    if (!current())
        current() = std::make_shared<MessageBoxPrompts>();
    return *current();
}

void Prompts::setInstance(std::shared_ptr<Prompts> prompts)
{
    current() = std::move(prompts);
}
