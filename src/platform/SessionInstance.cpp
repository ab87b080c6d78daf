/*
 * Keeps one holder of a session bus name: claimOrHandOver() either claims the name or sends its
 * arguments to the holder as a Run call. Only the claim that succeeds fills bus_, which keeps the
 * connection, and so the name, until the destructor. In the holder, onMethodCall() unpacks each
 * Run call and passes it to arrived(). Calls that come before serve() has set a receiver wait in
 * waiting_, and serve() delivers them first.
 */
#include "platform/SessionInstance.h"

// GIO's headers use the word "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

namespace {
const char* const introspection =
    "<node>"
    "  <interface name='example.sonabel.Sonabel.Launch'>"
    "    <method name='Run'>"
    "      <arg type='as' name='arguments' direction='in'/>"
    "      <arg type='a{sv}' name='platform_data' direction='in'/>"
    "    </method>"
    "  </interface>"
    "</node>";

// DBUS_REQUEST_NAME_REPLY_*
constexpr guint32 primaryOwner = 1, alreadyOwner = 4;
// With this flag a taken name is answered at once with a code other than the two above, instead of
// putting the caller in the queue for it. That answer leads to the hand-over.
constexpr guint32 doNotQueue = 4;  // DBUS_NAME_FLAG_DO_NOT_QUEUE

// Takes the error over and frees it, so a caller that uses its pointer again must set it to null
// first.
QString messageOf(GError* error) {
    QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("no answer");
    if (error) g_error_free(error);
    return text;
}

void onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    if (g_strcmp0(method, "Run") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   "no such method");
        return;
    }
    GVariantIter* iter = nullptr;
    GVariant* platform = nullptr;
    // The iterator and the dictionary are owned here and freed below. The "&s" strings only point
    // into the message, so they are copied to QString before it is released with the answer.
    g_variant_get(parameters, "(as@a{sv})", &iter, &platform);
    QStringList arguments;
    const gchar* a = nullptr;
    while (g_variant_iter_next(iter, "&s", &a)) arguments << QString::fromUtf8(a);
    g_variant_iter_free(iter);
    QString token;
    const gchar* t = nullptr;
    // A missing token, or one that is not a string, leaves the text empty; the arguments are still
    // delivered.
    if (g_variant_lookup(platform, "activation-token", "&s", &t)) token = QString::fromUtf8(t);
    g_variant_unref(platform);
    // The caller is answered at once: what the arguments do runs after, on the UI thread.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    static_cast<SessionInstance*>(self)->arrived(arguments, token);
}

void closeAndDrop(GDBusConnection* connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

const GDBusInterfaceVTable vtable = {onMethodCall, nullptr, nullptr, {}};
}  // namespace

// What the holder of the name keeps alive. The destructor's order matters: the timer goes first so
// that it dispatches no more calls, then the object is unregistered while its connection still
// exists, and closing the connection gives up the name.
struct SessionInstance::Bus {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* node = nullptr;
    guint registration = 0;
    QTimer* poll = nullptr;  // runs GLib's main context when Qt's event loop does not

    ~Bus() {
        delete poll;
        if (registration) g_dbus_connection_unregister_object(connection, registration);
        if (node) g_dbus_node_info_unref(node);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
    }
};

SessionInstance::SessionInstance(QString busName) : busName_(std::move(busName)) {}

SessionInstance::~SessionInstance() {
    delete bus_;
}

SessionInstance::Outcome SessionInstance::claimOrHandOver(const QStringList& arguments,
                                                          const QString& activationToken,
                                                          int timeoutMs) {
    // Each GLib call below needs this to be null on entry. When no address is found, the
    // connection stays null and the outcome is NoBus.
    GError* error = nullptr;
    // A connection of its own (not GIO's shared one): the name lives exactly as long as this.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    GDBusConnection* connection = nullptr;
    if (address) {
        connection = g_dbus_connection_new_for_address_sync(
            address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
    }
    if (!connection) {
        if (error) g_error_free(error);
        return Outcome::NoBus;
    }
    // Losing the bus must not end the program.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    // A name whose holder ends between the claim and the call is claimed again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // timeoutMs limits each call, not the whole: three attempts of two calls with 1000 ms can
        // take up to 6 seconds.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", busName_.toUtf8().constData(), doNotQueue),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, &error);
        if (!reply) {
            error_ = messageOf(error);
            closeAndDrop(connection);
            return Outcome::NoBus;  // a bus that refuses names: each launch on its own
        }
        guint32 answer = 0;
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
        if (answer == primaryOwner || answer == alreadyOwner) {
            // From here bus_ owns the connection, so this path must not call closeAndDrop(). The
            // registration holds a plain pointer to this object, and ~Bus() withdraws it.
            bus_ = new Bus;
            bus_->connection = connection;
            bus_->node = g_dbus_node_info_new_for_xml(introspection, nullptr);
            bus_->registration = g_dbus_connection_register_object(
                connection, ObjectPath, bus_->node->interfaces[0], &vtable, this, nullptr, nullptr);
            return Outcome::First;
        }
        // Both builders are used up by the g_variant_new() below, so every attempt fills new ones.
        GVariantBuilder platform;
        g_variant_builder_init(&platform, G_VARIANT_TYPE("a{sv}"));
        if (!activationToken.isEmpty())
            g_variant_builder_add(&platform, "{sv}", "activation-token",
                                  g_variant_new_string(activationToken.toUtf8().constData()));
        GVariantBuilder list;
        g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
        for (const QString& a : arguments) g_variant_builder_add(&list, "s", a.toUtf8().constData());
        // NO_AUTO_START keeps the bus from launching a service for the name. If the holder has
        // just gone, the call fails with one of the two errors tested below.
        GVariant* done = g_dbus_connection_call_sync(
            connection, busName_.toUtf8().constData(), ObjectPath, Interface, "Run",
            g_variant_new("(asa{sv})", &list, &platform), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
            timeoutMs, nullptr, &error);
        if (done) {
            g_variant_unref(done);
            closeAndDrop(connection);
            return Outcome::HandedOver;
        }
        // Must be worked out before messageOf() frees the error.
        const bool gone = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
                          g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN);
        error_ = messageOf(error);
        error = nullptr;
        // Other failures, such as a timeout, do not show that the name is free, so claiming again
        // is no help. Three vanished holders in a row also end in NoAnswer, with the last error's
        // text kept in error_.
        if (!gone) break;
    }
    closeAndDrop(connection);
    return Outcome::NoAnswer;
}

// Sets the receiver, makes sure GLib's events get run, then delivers the waiting calls in order of
// arrival before it returns.
void SessionInstance::serve(Receiver receiver) {
    receiver_ = std::move(receiver);
    if (bus_ && !bus_->poll) {
        const QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        // A GLib-based dispatcher already runs the default main context, where the Run calls are
        // dispatched. With another one, or none yet, the timer does it every 50 ms; a second
        // serve() keeps the first timer.
        if (!d || !d->inherits("QEventDispatcherGlib")) {
            bus_->poll = new QTimer;
            QObject::connect(bus_->poll, &QTimer::timeout, [] {
                // FALSE means do not block: what is ready is run, and the loop ends when nothing
                // is left.
                while (g_main_context_iteration(nullptr, FALSE)) {}
            });
            bus_->poll->start(50);
        }
    }
    // The list is emptied before the first delivery, so a receiver that calls serve() again does
    // not get the same launches twice.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& [arguments, token] : waiting) receiver_(arguments, token);
}

void SessionInstance::arrived(const QStringList& arguments, const QString& token) {
    if (!receiver_) {
        waiting_.emplace_back(arguments, token);
        return;
    }
    // Out of the bus's dispatch: what the arguments start may run an event loop of its own.
    QTimer::singleShot(0, [this, arguments, token] {
        // Looked up when the timer fires, not when it was set: a later serve() may have put
        // another receiver, or an empty one, in place.
        if (receiver_) receiver_(arguments, token);
    });
}
