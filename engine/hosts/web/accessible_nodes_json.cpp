/*
 * Builds one JSON array by appending to a single string: ids, places and flags go through fixed
 * buffers, while names, which have no length limit, are escaped straight into the output.
 */
#include "engine/hosts/web/accessible_nodes_json.h"

#include <cstdio>

namespace engine::browser {
namespace {

// Text has no case of its own and takes the default.
const char* RoleName(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Button: return "button";
        case AccessibleRole::Heading: return "heading";
        case AccessibleRole::Image: return "image";
        case AccessibleRole::Status: return "status";
        default: return "text";
    }
}

void AppendString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace

std::string AccessibleNodesJson(const std::vector<AccessibleNode>& nodes) {
    std::string out = "[";
    for (const AccessibleNode& n : nodes) {
        // Only the opening bracket makes the size 1, so the first node gets no comma.
        if (out.size() > 1) out += ',';
        char head[64];
        std::snprintf(head, sizeof head, "{\"id\":%llu,\"role\":\"", static_cast<unsigned long long>(n.id));
        out += head;
        out += RoleName(n.role);
        out += "\",\"name\":";
        AppendString(out, n.name);
        char rest[192];
        std::snprintf(rest, sizeof rest, ",\"x\":%.0f,\"y\":%.0f,\"w\":%.0f,\"h\":%.0f,\"presses\":%s,\"focused\":%s,\"live\":%s}",
                      n.place.x, n.place.y, n.place.w, n.place.h, n.takesPresses ? "true" : "false",
                      n.focused ? "true" : "false", n.live ? "true" : "false");
        out += rest;
    }
    out += ']';
    return out;
}

}  // namespace engine::browser
