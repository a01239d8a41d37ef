"""What the checking scripts share: a check that prints its verdict and
keeps the name of each that failed, for the script's exit status."""

failures = []


def check(what, ok, detail=""):
    print(f"{'ok' if ok else 'FAILED'}: {what}" + (f"\n{detail}" if not ok and detail else ""))
    if not ok:
        failures.append(what)
