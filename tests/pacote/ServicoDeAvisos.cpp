// A desktop notification service for the tests, on the session bus the test
// runs: it owns org.freedesktop.Notifications and writes each notification
// it gets to the file named by its argument (the summary on one line, then
// the body, then a line "--"), then says "ready" on standard output once
// the name is its own. Ends on SIGTERM or SIGINT.

#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Introspection data for the one interface served; chamada's format string reads Notify's eight
// inputs in this same order.
const char* const INTERFACE = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// Set once from argv before the loop runs; each Notify appends to it.
std::string arquivo;
// Each Notify answers with the next id (1 for the first), ignoring the id it is asked to replace.
guint ultimo = 0;

void chamada(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* metodo, GVariant* parametros,
             GDBusMethodInvocation* invocacao, gpointer) {
    const std::string m = metodo;
    if (m == "Notify") {
        const gchar *app, *icone, *resumo, *corpo;
        guint substitui;
        // The &s strings are borrowed from parametros and valid only during this call; the nullptr
        // targets skip the actions, hints and timeout.
        g_variant_get(parametros, "(&su&s&s&s@as@a{sv}i)", &app, &substitui, &icone, &resumo, &corpo, nullptr, nullptr,
                      nullptr);
        // Opened per call in append mode, so earlier notifications stay and the file appears with
        // the first one.
        std::ofstream(arquivo, std::ios::app) << resumo << "\n" << corpo << "\n--\n";
        g_dbus_method_invocation_return_value(invocacao, g_variant_new("(u)", ++ultimo));
    } else if (m == "GetCapabilities") {
        // Only "body" is offered; ^as needs the array to end in nullptr.
        const gchar* capacidades[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocacao, g_variant_new("(^as)", capacidades));
    } else if (m == "GetServerInformation") {
        g_dbus_method_invocation_return_value(invocacao, g_variant_new("(ssss)", "teste", "paciencia", "1", "1.2"));
    } else {
        // CloseNotification, or anything else, gets an empty reply.
        g_dbus_method_invocation_return_value(invocacao, nullptr);
    }
}

void nomeObtido(GDBusConnection*, const gchar*, gpointer) {
    // The flush matters: standard output goes to a file, where it would otherwise wait in a
    // buffer.
    std::printf("ready\n");
    std::fflush(stdout);
}

// Failing to get the name, or losing it later, ends the loop, and main returns 0.
void nomePerdido(GDBusConnection*, const gchar*, gpointer laco) { g_main_loop_quit(static_cast<GMainLoop*>(laco)); }

gboolean termina(gpointer laco) {
    g_main_loop_quit(static_cast<GMainLoop*>(laco));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: servico-de-avisos FILE\n");
        return 2;
    }
    arquivo = argv[1];
    GError* erro = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &erro);
    if (!bus) {
        std::fprintf(stderr, "servico-de-avisos: no session bus: %s\n", erro->message);
        return 1;
    }
    GDBusNodeInfo* no = g_dbus_node_info_new_for_xml(INTERFACE, nullptr);
    const GDBusInterfaceVTable tabela = {chamada, nullptr, nullptr, {}};
    // Registered before the name is asked for, so calls arriving once "ready" is out find the
    // object.
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", no->interfaces[0], &tabela, nullptr,
                                      nullptr, nullptr);
    GMainLoop* laco = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, nomeObtido,
                                 nomePerdido, laco, nullptr);
    // The signals are delivered as main-loop sources, so quitting runs in the loop rather than
    // inside a signal handler.
    g_unix_signal_add(SIGTERM, termina, laco);
    g_unix_signal_add(SIGINT, termina, laco);
    g_main_loop_run(laco);
    g_main_loop_unref(laco);
    g_dbus_node_info_unref(no);
    g_object_unref(bus);
    return 0;
}
