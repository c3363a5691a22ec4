/*
 * Builds the stop box's text, shows it and ends the process; fatalSlotReporter wraps this as the
 * store's slot-failure callback.
 */
#include "handlers/runtime_failure.h"

#include <cstdlib>
#include <string>

#include "text/gbk_texts.h"

namespace qalcor {

Text runtimeFailureText(int code, TextView message) {
    const Text crlf = "\r\n";
    return Text(texts::kRuntimeFailureTitle) + crlf + crlf + Text(texts::kErrorCodeLabel) +
           std::to_string(code) + crlf + crlf + Text(texts::kErrorMessageLabel) + Text(message) +
           crlf;
}

void reportRuntimeFailure(int code, TextView message, MessageSink& messages) {
    messages.showMessage(runtimeFailureText(code, message), kIconStop, texts::kErrorCaption);
    // _Exit skips destructors and atexit routines: the store is not released.
    std::_Exit(-1);
}

SlotFailureReporter fatalSlotReporter(MessageSink& messages) {
    // The lambda holds the sink by reference, so the sink must outlive the store that keeps this
    // reporter.
    return [&messages](const SlotFailure& failure) {
        reportRuntimeFailure(failure.code, failure.message, messages);
    };
}

}  // namespace qalcor
