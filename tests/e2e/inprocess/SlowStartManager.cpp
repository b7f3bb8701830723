// A window manager for the private display's own test, starting as openbox
// does on a loaded machine: it takes the screen and names itself on the root
// at once, then spends a second on the rest of its start, reading what
// clients send meanwhile into a queue of its own; its loop handles that
// queue only when something more comes. It answers a request for a window's
// frame (_NET_REQUEST_FRAME_EXTENTS) by setting the window's extents and maps
// what asks to be mapped. It makes the file named on its command line as its
// loop begins.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <thread>

namespace {

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
using TEvent = std::unique_ptr<xcb_generic_event_t, TFree>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, TFree> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void Handle(xcb_connection_t* c, const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        xcb_map_window(c, reinterpret_cast<const xcb_map_request_event_t&>(event).window);
        break;
    case XCB_CLIENT_MESSAGE: {
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        static const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        static const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
        const std::uint32_t frame[4] = {1, 1, 20, 1};
        if (message.type == request)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, message.window, extents, XCB_ATOM_CARDINAL, 32, 4, frame);
        break;
    }
    default:
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (std::unique_ptr<xcb_generic_error_t, TFree> refused{
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &redirect))})
        return 1;
    const xcb_window_t own = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    for (const xcb_window_t on : {root, own})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &own);
    xcb_flush(c);

    std::deque<TEvent> queued;
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(1)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) queued.emplace_back(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ofstream(argv[1]) << "running\n";
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        queued.emplace_back(event);
        for (; !queued.empty(); queued.pop_front()) Handle(c, *queued.front());
        xcb_flush(c);
    }
    xcb_disconnect(c);
    return 0;
}
