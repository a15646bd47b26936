"""What the bridge's test pages report of their calls (pages/bridge_probe.js)."""


def answers(results: dict) -> dict:
    """Each call's answer, or the message of its error: {ok: true, value} or {ok: false,
    message} as outcome() in bridge_probe.js reports a call."""
    return {name: (r["value"] if r.get("ok") else r.get("message", r))
            for name, r in results.items()}
