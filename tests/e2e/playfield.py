"""What the window shows once play has begun, compared with the headless host's picture of the
same game: the key that ends the title only decides at which poll play begins, so the window's
game is the headless one shifted in polls.

Early in wave 1 the bombs are still between y 42 and the catchers, and only the bomber (top row
21, above the bombs) has moved; the checks leave room for exactly that.
"""

from pictures import WIDTH, describe

CYAN = 0x00AAAA
GREEN = 0x00AA00
DARK_GREY = 0x555555
MAGENTA = 0xAA00AA

STATUS_ROWS = (0, 21)       # score, return marks, background
BOMBER_ROWS = (21, 42)      # the bomber alone: bombs are released at y 42
CATCHER_ROWS = (136, 150)   # the catchers on the green band
GROUND_ROWS = (150, 200)    # the grey and magenta bands
BAND_SAMPLES = {60: GREEN, 100: GREEN, 160: DARK_GREY, 178: MAGENTA, 190: MAGENTA}
# Pixels of a row of the green band that falling bombs may cover early in wave 1.
BOMB_ROOM = 24


def rows_differ(picture, reference, rows):
    differences = picture.differences(reference, top=rows[0], bottom=rows[1])
    return describe(differences) if differences else None


def bomber_moved_only(picture, reference):
    """None when the bomber's rows are the reference's, shifted sideways by whole pixels."""
    ours = picture.region(0, BOMBER_ROWS[0], WIDTH, BOMBER_ROWS[1])
    theirs = reference.region(0, BOMBER_ROWS[0], WIDTH, BOMBER_ROWS[1])
    for shift in range(-WIDTH + 1, WIDTH):
        if all(_shifted(row, shift, CYAN) == ours[i] for i, row in enumerate(theirs)):
            return None
    return "the bomber's rows are not the bomber at any place"


def _shifted(row, shift, fill):
    if shift >= 0:
        return [fill] * shift + row[:len(row) - shift]
    return row[-shift:] + [fill] * -shift


def play_problem(reference):
    """A check that the window shows play begun as in `reference`."""
    def problem(capture):
        picture = capture.game_picture()
        if picture.at(160, 10) != CYAN:
            return f"the background is {picture.at(160, 10):06x}, not cyan"
        for y, colour in BAND_SAMPLES.items():
            off = sum(1 for x in range(WIDTH) if picture.at(x, y) != colour)
            if off > (BOMB_ROOM if colour == GREEN else 0):
                return f"row {y} has {off} pixels that are not {colour:06x}"
        for name, rows in (("the score and marks", STATUS_ROWS),
                           ("the catchers", CATCHER_ROWS), ("the ground", GROUND_ROWS)):
            found = rows_differ(picture, reference, rows)
            if found:
                return f"{name}: {found}"
        return bomber_moved_only(picture, reference)
    return problem


def catchers_problem(reference):
    """A check that the catchers stand where they stand in `reference`."""
    def problem(capture):
        return rows_differ(capture.game_picture(), reference, CATCHER_ROWS)
    return problem
