/*
 * Answers GET, PUT and POST on addresses ending in ".json" from a JSON tree held in memory. A
 * write is parsed, takes the next queued fault, is applied to the tree or passed on, and then has
 * its answer sent, held back or cut off. The handlers run on the server's threads, so the tree's
 * methods take one mutex. The handlers share the tree and the stop flag through shared pointers.
 */
#include "tools/devserver/DatabaseRoutes.hpp"

#include <httplib.h>

#include <cstdio>
#include <vector>

#include "tools/devserver/Fault.hpp"

namespace devserver {

namespace {

// "/UsersRegistered/123/Email/" -> {"UsersRegistered", "123", "Email"}; no value when a part
// holds a character the database does not allow in keys.
std::optional<std::vector<std::string>> parts_of(const std::string& path) {
    // Empty parts are dropped, so leading, trailing and doubled slashes don't matter, and "" or
    // "/" gives an empty list, which stands for the root.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, end - start);
        if (part.find_first_of(".#$[]") != std::string::npos) {
            return std::nullopt;
        }
        if (!part.empty()) {
            parts.push_back(std::move(part));
        }
        // After the last part `end` is the path's size, so this steps past it and ends the loop:
        // "/a/b" (size 4) goes through starts 0, 1, 3 and stops at 5.
        start = end + 1;
    }
    return parts;
}

// The value at the parts' path, or null when there is none. Keys are always object keys, also
// those that read as numbers (player ids).
const nlohmann::json* find(const nlohmann::json& root, const std::vector<std::string>& parts) {
    const nlohmann::json* node = &root;
    for (const std::string& part : parts) {
        // The check must come first: operator[] on a const json has undefined behaviour for a
        // missing key.
        if (!node->is_object() || !node->contains(part)) {
            return nullptr;
        }
        node = &(*node)[part];
    }
    return node;
}

void answer_error(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

struct Answer {
    int status;
    std::string body;
};

// The write taken: into the tree kept here, or passed on to the database behind, whose
// answer (a refusal by its rules included) comes back as it is.
Answer take_write(const DatabaseRoutes& routes, bool post, const std::string& path,
                  const httplib::Request& request, const nlohmann::json& record) {
    // The client's own body text is passed on, not the parsed record, and ".json" is put back
    // because the route's pattern strips it.
    if (routes.behind) {
        httplib::Client behind(*routes.behind);
        const std::string where = path + ".json";
        const auto reply = post ? behind.Post(where, request.body, "application/json")
                                : behind.Put(where, request.body, "application/json");
        // No reply means that no HTTP answer came at all; a refusal is still a reply and passes
        // through below.
        if (!reply) {
            return {502, nlohmann::json{{"error", "the database behind did not answer"}}.dump()};
        }
        return {reply->status, reply->body};
    }
    if (post) {
        // A POST answers with the key it made, e.g. {"name":"-dev000001"}, while a PUT echoes the
        // record.
        return {200, nlohmann::json{{"name", routes.tree->post(path, record)}}.dump()};
    }
    routes.tree->put(path, record);
    return {200, record.dump()};
}

}  // namespace

std::optional<WriteFault> parse_write_fault(std::string_view name) {
    if (name == "500") {
        return WriteFault::server_error;
    }
    if (name == "drop") {
        return WriteFault::drop;
    }
    if (name == "stall") {
        return WriteFault::stall;
    }
    if (name == "401") {
        return WriteFault::refuse;
    }
    return std::nullopt;
}

// Returns a copy made under the lock, so later writes can't change it; a refused path and a
// missing value both read as null.
nlohmann::json DatabaseTree::get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto parts = parts_of(path);
    const nlohmann::json* found = parts ? find(root_, *parts) : nullptr;
    return found != nullptr ? *found : nlohmann::json(nullptr);
}

// The write route has parts_of accept the path before it gets here, as an empty list of parts
// means the whole tree.
void DatabaseTree::put(const std::string& path, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    auto parts = parts_of(path).value_or(std::vector<std::string>{});
    if (!value.is_null()) {
        nlohmann::json* node = &root_;
        for (const std::string& part : parts) {
            // A plain value or null on the way gives way to an object, and operator[] then adds
            // the missing key: 5 put at "/A/1" of an empty tree makes {"A":{"1":5}}.
            if (!node->is_object()) {
                *node = nlohmann::json::object();
            }
            node = &(*node)[part];
        }
        *node = std::move(value);
        return;
    }
    // A null deletes the value, and with it every parent left empty, as the database does.
    while (!parts.empty()) {
        // Each round erases one key and climbs while the parent is left empty: with
        // {"A":{"1":{"x":5}},"B":2}, deleting "/A/1/x" also removes "1" and "A", then stops at the
        // root because "B" remains.
        const std::string last = parts.back();
        parts.pop_back();
        auto* parent = const_cast<nlohmann::json*>(find(root_, parts));
        if (parent == nullptr || !parent->is_object()) {
            return;
        }
        parent->erase(last);
        if (!parent->empty()) {
            return;
        }
    }
    // Reached when the path is the root itself or the last key is gone; the tree is then null
    // again, as at the start.
    root_ = nullptr;
}

std::string DatabaseTree::post(const std::string& path, nlohmann::json value) {
    std::string key;
    {
        // The lock covers only the counter and must end before put(), which locks the same
        // non-recursive mutex.
        std::lock_guard lock(mutex_);
        char digits[16];
        std::snprintf(digits, sizeof digits, "-dev%06d", ++posted_);
        key = digits;
    }
    put(path + "/" + key, std::move(value));
    return key;
}

void DatabaseTree::fail_next(std::initializer_list<WriteFault> faults) {
    std::lock_guard lock(mutex_);
    faults_.insert(faults_.end(), faults);
}

// Called once for each accepted write, faulty or not, which is what makes writes() count them all.
WriteFault DatabaseTree::take_fault() {
    std::lock_guard lock(mutex_);
    ++writes_;
    if (faults_.empty()) {
        return WriteFault::none;
    }
    const WriteFault fault = faults_.front();
    faults_.pop_front();
    return fault;
}

int DatabaseTree::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void add_database_routes(httplib::Server& server, const DatabaseRoutes& routes) {
    // For "/db/UsersRequests.json" the first group is "/UsersRequests". The prefix goes into the
    // regular expression as it stands.
    const std::string pattern = routes.prefix + R"((/.*)\.json)";
    server.Get(pattern, [routes](const httplib::Request& request, httplib::Response& response) {
        response.set_content(routes.tree->get(request.matches[1]).dump(), "application/json");
    });
    const auto write = [routes](bool post) {
        return [routes, post](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1];
            // With exceptions turned off, a body that isn't JSON, an empty one included, comes
            // back as a discarded value.
            const auto record = nlohmann::json::parse(request.body, nullptr, false);
            if (record.is_discarded() || !parts_of(path)) {
                answer_error(response, 400, "Invalid data; couldn't parse JSON object or path");
                return;
            }
            if (routes.print) {
                std::printf("devserver: %s %s %s\n", request.method.c_str(), request.path.c_str(),
                            record.dump().c_str());
                std::fflush(stdout);
            }
            // Taken after the 400 check, so a malformed request neither uses up a queued fault nor
            // counts as a write.
            const WriteFault fault = routes.tree->take_fault();
            if (fault == WriteFault::server_error) {
                answer_error(response, 500, "Internal server error");
                return;
            }
            if (fault == WriteFault::refuse) {
                answer_error(response, 401, "Permission denied");
                return;
            }
            // Runs before stall and drop are acted on, so in those cases the record is already
            // stored when the client loses the answer.
            const auto [status, answer] = take_write(routes, post, path, request, record);
            if (status < 200 || status >= 300) {
                response.status = status;
                response.set_content(answer, "application/json");
                return;
            }
            if (fault == WriteFault::stall) {
                hold_until_stopped(*routes.stopping);
                return;
            }
            if (fault == WriteFault::drop) {
                // The length is announced, but the provider fails on its first call, so the
                // connection closes without a body.
                response.set_content_provider(
                    answer.size(), "application/json",
                    [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return;
            }
            response.set_content(answer, "application/json");
        };
    };
    server.Put(pattern, write(false));
    server.Post(pattern, write(true));
}

}  // namespace devserver
