"""A screen reader's walk through Ventrel over AT-SPI: find each control by its accessible name,
set the values through the Value and EditableText interfaces, press "Gravar Configurações" by its
action, and read the message box back from the tree. Every wait is bounded."""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

BOUND = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0
TITLE = "Ventrel v1.5"
# The application's name, which holds no version.
APPLICATION = "Ventrel"


def fail(message):
    print("client: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Calls probe until it returns something, for at most BOUND seconds."""
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        try:
            found = probe()
        except GLib.Error:
            found = None  # the application is still coming up or going
        if found:
            return found
        pump(0.1)
    fail("gave up after %.0f s waiting for %s" % (BOUND, what))


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    if node.getRole() == pyatspi.ROLE_LIST:  # a list's rows are not controls
        return
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index), depth + 1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def window_with(role):
    app = application()
    if app is None:
        return None
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.getRole() == role and window.name == TITLE:
            if window.getState().contains(pyatspi.STATE_SHOWING):
                return window
    return None


def control(window, role, name):
    for node in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    fail("no control of role %s named %r; the window holds: %s" % (
        role, name, sorted({"%s:%s" % (n.getRoleName(), n.name) for n in walk(window) if n.name})))


def do_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if wanted not in names:
        fail("%r offers the actions %s, not %r" % (node.name, names, wanted))
    action.doAction(names.index(wanted))


def word_queries_return(field):
    """Word and sentence queries at and past the end of a field's text answer within a second (Qt
    6.4's own search for them spins for ever there). A hung call fails on D-Bus's own limit."""
    text = field.queryText()
    end = text.characterCount
    for offset in (end, end + 1):
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                         pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            started = time.monotonic()
            try:
                text.getTextAtOffset(offset, boundary)
            except GLib.Error as error:
                fail("the word query at %d of %r failed: %s" % (offset, field.name, error))
            took = time.monotonic() - started
            if took > 1.0:
                fail("the word query at %d of %r took %.1f s" % (offset, field.name, took))
    print("client: word and sentence queries at the end of %r returned" % field.name)


def main():
    value_events = []

    def on_value(event):
        value_events.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    # A call to the registry answers only after it has taken the registration above.
    pyatspi.Registry.getDesktop(0).childCount
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as ready:
            ready.write("listening\n")

    window = wait_for("the window \"%s\"" % TITLE, lambda: window_with(pyatspi.ROLE_FRAME))
    print("client: found the window, role %s" % window.getRoleName())

    # Names as a screen reader reads them.
    expected = [
        (pyatspi.ROLE_CHECK_BOX, "Ativado"),
        (pyatspi.ROLE_TEXT, "Indicativo"),
        (pyatspi.ROLE_SPIN_BUTTON, "Intervalo"),
        (pyatspi.ROLE_COMBO_BOX, "Tonalidade CW"),
        (pyatspi.ROLE_COMBO_BOX, "Velocidade de Cadência do CW"),
        (pyatspi.ROLE_COMBO_BOX, "Bip"),
        (pyatspi.ROLE_SPIN_BUTTON, "Tempo Max de Transmissão"),
        (pyatspi.ROLE_CHECK_BOX, "Ativar Bip Rotativo - Trocar Automaticamente"),
        (pyatspi.ROLE_SPIN_BUTTON, "Rabicho"),
        (pyatspi.ROLE_PUSH_BUTTON, "Gravar Configurações"),
        (pyatspi.ROLE_PUSH_BUTTON, "Salvar Config em Arquivo"),
        (pyatspi.ROLE_PUSH_BUTTON, "Carregar Arquivo de Config"),
    ]
    for role, name in expected:
        control(window, role, name)
    unnamed = [n.getRoleName() for n in walk(window)
               if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SPIN_BUTTON,
                                  pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
                                  pyatspi.ROLE_CHECK_BOX) and not n.name.strip()]
    if unnamed:
        fail("controls without a name: %s" % unnamed)

    interval = control(window, pyatspi.ROLE_SPIN_BUTTON, "Intervalo")
    if interval.description != "1 a 60 minutos; somente leitura, mude com as setas":
        fail("the interval is described as %r" % interval.description)
    if not interval.getState().contains(pyatspi.STATE_READ_ONLY):
        fail("the interval's edit does not say it is read only")
    # The arrows are the spin button's one child, with its very name, which Orca takes for a
    # container it need not say before them; their description says they are the arrows.
    if interval.childCount != 1:
        fail("the interval holds %d children, not its arrows alone" % interval.childCount)
    arrows = interval.getChildAtIndex(0)
    if (arrows.getRole(), arrows.name) != (pyatspi.ROLE_SPIN_BUTTON, interval.name):
        fail("the interval's child is %s %r" % (arrows.getRoleName(), arrows.name))
    if arrows.description != "setas; 1 a 60 minutos":
        fail("the interval's arrows are described as %r" % arrows.description)
    if arrows.queryValue().currentValue != 10:
        fail("the interval's arrows read %s" % arrows.queryValue().currentValue)
    # Orca reads what a list or a spin button holds from its text: the entry, the value with unit.
    if interval.queryText().getText(0, -1) != "10 minutos":
        fail("the interval's text is %r" % interval.queryText().getText(0, -1))
    value = interval.queryValue()
    if (value.minimumValue, value.maximumValue, value.currentValue) != (1, 60, 10):
        fail("the interval reads %s in [%s, %s]" % (
            value.currentValue, value.minimumValue, value.maximumValue))
    tone = control(window, pyatspi.ROLE_COMBO_BOX, "Tonalidade CW")
    relations = [r for r in tone.getRelationSet()
                 if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    labels = [r.getTarget(i).name for r in relations for i in range(r.getNTargets())]
    if "Tonalidade CW:" not in labels:
        fail("the tone list is labelled by %s" % labels)
    if tone.queryText().getText(0, -1) != "900 Hz":
        fail("the tone list's text is %r, not its entry" % tone.queryText().getText(0, -1))

    # The values, through the accessibility interfaces alone.
    do_action(control(window, pyatspi.ROLE_CHECK_BOX, "Ativado"), "Toggle")
    callsign = control(window, pyatspi.ROLE_TEXT, "Indicativo")
    if not callsign.queryEditableText().setTextContents("PY2XYZ"):
        fail("the callsign took no text")
    interval.queryValue().currentValue = 25
    control(window, pyatspi.ROLE_SPIN_BUTTON, "Tempo Max de Transmissão").queryValue() \
        .currentValue = 0
    control(window, pyatspi.ROLE_SPIN_BUTTON, "Rabicho").queryValue().currentValue = 1000
    wait_for("the callsign to read back", lambda: callsign.queryText().getText(0, -1) == "PY2XYZ")
    word_queries_return(callsign)
    wait_for("the interval to read 25", lambda: interval.queryValue().currentValue == 25)
    wait_for("a value change event", lambda: "Intervalo" in value_events)

    do_action(control(window, pyatspi.ROLE_PUSH_BUTTON, "Gravar Configurações"), "Press")

    box = wait_for("the message box", lambda: window_with(pyatspi.ROLE_ALERT))
    texts = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
    print("client: the box says %r (description %r)" % (texts, box.description))
    if "Configurações enviadas com sucesso!" not in texts:
        fail("the box does not say the write succeeded")
    if box.description:
        fail("the box says its text twice: again as its description %r" % box.description)
    do_action(control(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    wait_for("the box to close", lambda: window_with(pyatspi.ROLE_ALERT) is None)
    print("client: value changes heard from %s" % sorted(set(value_events)))


if __name__ == "__main__":
    main()
