/*
 * Logs the failures caught by Execute, keeping the log header out of the template's header.
 */
#include "framework/GActionExtension.h"

#include "platform/Log.h"

void GActionExtension::LogFailure(const char* what) { engine::Log::Error(what); }
