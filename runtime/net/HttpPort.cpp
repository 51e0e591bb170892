/*
 * Turns the end of a request into handler calls, sending answers of 400 and above down the error
 * path.
 */
#include "runtime/net/HttpPort.h"

namespace rt {

void reportHttpAnswer(const HttpHandlers& handlers, const HttpAnswer& answer) {
    if (answer.status >= 400) {
        // The error path calls onStatus itself; calling it here too would report the status twice.
        reportHttpError(handlers, {HttpErrorKind::Status, answer.status,
                                   "HTTP status " + std::to_string(answer.status)});
        return;
    }
    if (handlers.onStatus) handlers.onStatus(answer.status);
    if (handlers.onComplete) handlers.onComplete(answer);
}

void reportHttpError(const HttpHandlers& handlers, const HttpError& error) {
    if (error.kind == HttpErrorKind::Status && handlers.onStatus) handlers.onStatus(error.code);
    if (handlers.onError) handlers.onError(error);
}

}  // namespace rt
