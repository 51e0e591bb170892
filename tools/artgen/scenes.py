from lib import *
def pictures():
    return []
