#include "system/SessionInstance.h"

// GIO's headers use the word "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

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
constexpr guint32 doNotQueue = 4;  // DBUS_NAME_FLAG_DO_NOT_QUEUE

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
    g_variant_get(parameters, "(as@a{sv})", &iter, &platform);
    QStringList arguments;
    const gchar* a = nullptr;
    while (g_variant_iter_next(iter, "&s", &a)) arguments << QString::fromUtf8(a);
    g_variant_iter_free(iter);
    QString token;
    const gchar* t = nullptr;
    if (g_variant_lookup(platform, "activation-token", "&s", &t)) token = QString::fromUtf8(t);
    g_variant_unref(platform);
    // Answered once acted on (SessionInstance::offerWaiting), so that the caller is told the
    // truth: the invocation, whose reference this handler owns, is kept until then.
    static_cast<SessionInstance*>(self)->arrived(arguments, token, invocation);
}

void closeAndDrop(GDBusConnection* connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

// Calls of the bus itself (names, owners): the daemon answers them at once.
constexpr int busCallTimeoutMs = 10000;

GVariant* callBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                  const char* replyType, GError** error) {
    return g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", method, parameters,
                                       G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE,
                                       busCallTimeoutMs, nullptr, error);
}

// The unique name of the connection that holds `name` now; empty when none does.
QByteArray ownerOf(GDBusConnection* connection, const QByteArray& name) {
    GVariant* reply = callBus(connection, "GetNameOwner", g_variant_new("(s)", name.constData()), "(s)",
                              nullptr);
    if (!reply) return {};
    const gchar* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    QByteArray unique(owner);
    g_variant_unref(reply);
    return unique;
}

bool isOnTheBus(GDBusConnection* connection, const QByteArray& unique) {
    GVariant* reply = callBus(connection, "NameHasOwner", g_variant_new("(s)", unique.constData()), "(b)",
                              nullptr);
    if (!reply) return true;  // not known to be gone
    gboolean has = FALSE;
    g_variant_get(reply, "(b)", &has);
    g_variant_unref(reply);
    return has;
}

// The answer of one call, waited for on a main context of this thread's own.
struct Answer {
    GVariant* reply = nullptr;
    GError* error = nullptr;
    bool done = false;
};

void onAnswer(GObject* source, GAsyncResult* result, gpointer data) {
    auto* answer = static_cast<Answer*>(data);
    answer->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &answer->error);
    answer->done = true;
}

gboolean onStillWaiting(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

// Calls Run on the connection `unique` and waits for its answer without a time limit: the call
// is the holder's once delivered, and only its answer, or its end, tells what became of it.
Answer callRun(GDBusConnection* connection, const QByteArray& unique, GVariant* parameters,
               std::function<void()> stillWaiting, int stillWaitingAfterMs) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    Answer answer;
    g_dbus_connection_call(connection, unique.constData(), SessionInstance::ObjectPath,
                           SessionInstance::Interface, "Run", parameters, nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, nullptr, onAnswer, &answer);
    GSource* notice = nullptr;
    if (stillWaiting) {
        notice = g_timeout_source_new(guint(std::max(0, stillWaitingAfterMs)));
        g_source_set_callback(notice, onStillWaiting, &stillWaiting, nullptr);
        g_source_attach(notice, context);
    }
    while (!answer.done) g_main_context_iteration(context, TRUE);
    if (notice) {
        g_source_destroy(notice);
        g_source_unref(notice);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return answer;
}

const GDBusInterfaceVTable vtable = {onMethodCall, nullptr, nullptr, {}};
}  // namespace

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
    offer_.reset();
    // The name goes first, so the bus tells each waiting launch that this one ended; they were
    // never answered, and each claims the name for itself.
    delete bus_;
    for (const Waiting& w : waiting_) g_object_unref(w.invocation);
}

SessionInstance::Outcome SessionInstance::claimOrHandOver(const QStringList& arguments,
                                                          const QString& activationToken,
                                                          const std::function<void()>& stillWaiting,
                                                          int stillWaitingAfterMs) {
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
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    const QByteArray name = busName_.toUtf8();
    // A holder that ends before it answered (between the claim and the call, or with the call
    // waiting in it) did nothing with the arguments: the name is claimed again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        GVariant* reply = callBus(connection, "RequestName", g_variant_new("(su)", name.constData(), doNotQueue),
                                  "(u)", &error);
        if (!reply) {
            error_ = messageOf(error);
            closeAndDrop(connection);
            return Outcome::NoBus;  // a bus that refuses names: each launch on its own
        }
        guint32 answer = 0;
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
        if (answer == primaryOwner || answer == alreadyOwner) {
            bus_ = new Bus;
            bus_->connection = connection;
            bus_->node = g_dbus_node_info_new_for_xml(introspection, nullptr);
            bus_->registration = g_dbus_connection_register_object(
                connection, ObjectPath, bus_->node->interfaces[0], &vtable, this, nullptr, nullptr);
            return Outcome::First;
        }
        // The call goes to the holder's own connection, not to the name: when that one ends,
        // the bus says so, and no later holder of the name gets this call as well.
        const QByteArray holder = ownerOf(connection, name);
        if (holder.isEmpty()) continue;  // it ended in between
        GVariantBuilder platform;
        g_variant_builder_init(&platform, G_VARIANT_TYPE("a{sv}"));
        if (!activationToken.isEmpty())
            g_variant_builder_add(&platform, "{sv}", "activation-token",
                                  g_variant_new_string(activationToken.toUtf8().constData()));
        GVariantBuilder list;
        g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
        for (const QString& a : arguments) g_variant_builder_add(&list, "s", a.toUtf8().constData());
        const Answer done = callRun(connection, holder, g_variant_new("(asa{sv})", &list, &platform),
                                    stillWaiting, stillWaitingAfterMs);
        if (done.reply) {
            g_variant_unref(done.reply);
            closeAndDrop(connection);
            return Outcome::HandedOver;
        }
        // "Message recipient disconnected from message bus without replying" is NoReply, as a
        // time-out of the bus is (the session bus has none): told apart by the holder's end.
        const bool gone = g_error_matches(done.error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
                          g_error_matches(done.error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                          (g_error_matches(done.error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) &&
                           !isOnTheBus(connection, holder));
        error_ = messageOf(done.error);
        if (!gone) break;
    }
    closeAndDrop(connection);
    return Outcome::NoAnswer;
}

void SessionInstance::serve(LaunchReceiver& receiver) {
    receiver_ = &receiver;
    if (bus_ && !bus_->poll) {
        const QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        if (!d || !d->inherits("QEventDispatcherGlib")) {
            bus_->poll = new QTimer;
            QObject::connect(bus_->poll, &QTimer::timeout, [] {
                while (g_main_context_iteration(nullptr, FALSE)) {}
            });
            bus_->poll->start(50);
        }
    }
    if (!offer_) {
        offer_ = std::make_unique<QTimer>();
        offer_->setSingleShot(true);
        QObject::connect(offer_.get(), &QTimer::timeout, [this] { offerWaiting(); });
    }
    offerWaiting();
}

void SessionInstance::arrived(const QStringList& arguments, const QString& token,
                              GDBusMethodInvocation* invocation) {
    waiting_.push_back({arguments, token, invocation});
    // Out of the bus's dispatch: what the arguments start may run an event loop of its own.
    if (offer_ && !offering_) offer_->start(0);
}

void SessionInstance::offerWaiting() {
    if (!receiver_ || offering_) return;
    offering_ = true;  // a launch that comes while one is acted on waits its turn
    while (!waiting_.empty()) {
        const Waiting next = waiting_.front();
        if (!receiver_->runLaterLaunch(next.arguments, next.token)) {
            offer_->start(250);  // not now (a question is open): again in a moment
            break;
        }
        waiting_.pop_front();
        g_dbus_method_invocation_return_value(next.invocation, nullptr);  // takes the reference
    }
    offering_ = false;
}
