/*
 * Reports an installation with a single GET request and marks the record once an answer comes;
 * whether the mark is already there is left to the caller.
 */
#include "online/MyDB.h"

#include "common/MyUtil.h"
#include "runtime/app/Application.h"
#include "runtime/net/HttpPort.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"

namespace ravu {

void MyDB::_install(rt::Application& app, const std::string& domain, const std::string& appName,
                    const std::shared_ptr<MyFileObject>& so, int os) {
    auto http = app.ports().http;
    if (!http || !so) return;
    rt::HttpRequest request;
    request.url = "http://" + domain + "/install/" + appName + "_install.php";
    request.query = {{"ram", std::to_string(MyUtil::xGetRandom(1, 99999))},
                     {"os", std::to_string(os)}};
    // The handler holds its own share of the record, which therefore stays alive until the answer
    // arrives, however late.
    rt::HttpHandlers handlers;
    // Whatever the answer says, it was answered. Errors write nothing.
    handlers.onComplete = [so](const rt::HttpAnswer&) {
        so->data.set(keys::install, 1);
        so->flush();
    };
    http->get(std::move(request), std::move(handlers));
}

}  // namespace ravu
